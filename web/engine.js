// The calculator's engine: the WebAssembly module holding the real form, wrapped in plain
// functions of JS strings and objects. Every answer is JSON made by the module.
import createCeilcalc from './ceilcalc-web.js';

const MAINS = { auto: 0, length: 1, width: 2 };

export async function loadEngine() {
  const module = await createCeilcalc();
  const call = (name, types, args) => module.ccall(name, 'string', types, args);
  const json = (name, types = [], args = []) => JSON.parse(call(name, types, args));
  const settingsArgs = (o = {}) => [
    MAINS[o.mains] ?? 0, o.bar | 0, o.hanger | 0, o.drop | 0, o.prices ?? '', o.buyFrom === 'norm' ? 1 : 0,
  ];
  return {
    controls: () => json('cc_controls'),
    state: () => json('cc_state'),
    edit: (name, action, start, end, text = '') =>
      json('cc_edit', ['string', 'string', 'number', 'number', 'string'], [name, action, start | 0, end | 0, text]),
    click: (name) => json('cc_click', ['string'], [name]),
    pick: (name, index) => json('cc_pick', ['string', 'number'], [name, index | 0]),
    estimate: (options) =>
      json('cc_estimate', ['number', 'number', 'number', 'number', 'string', 'number'], settingsArgs(options)),
    planSvg: ({ sheets = true } = {}) => call('cc_plan_svg', ['number'], [sheets ? 1 : 0]),
    job: (projectText, { prices = null, buyFrom = 'layout' } = {}) =>
      json('cc_job', ['string', 'string', 'number'], [projectText, prices ?? '', buyFrom === 'norm' ? 1 : 0]),
    // The job's printed estimate: its texts in order and each room's plan.
    jobPrint: (projectText, { prices = null, buyFrom = 'layout' } = {}) =>
      json('cc_job_print', ['string', 'string', 'number'], [projectText, prices ?? '', buyFrom === 'norm' ? 1 : 0]),
    outline: (cornersText) => json('cc_outline', ['string'], [cornersText]),
    // A template's sizes as typed: {names, corners (null where refused), refusal}.
    roomTemplate: (kind, sizes = []) =>
      json('cc_template', ['string', 'string', 'string', 'string', 'string'],
        [kind, ...[0, 1, 2, 3].map((i) => String(sizes[i] ?? ''))]),
    // The line under the walls' table for walls [{length, turn}].
    wallsClosing: (walls) => json('cc_walls_closing', ['string'], [JSON.stringify(walls)]).closing,
    prices: (csvText) => json('cc_prices', ['string'], [csvText ?? '']),
    // A chosen file's bytes (a Uint8Array) as they are: the engine tells their encoding.
    priceFile: (bytes) => json('cc_price_file', ['array', 'number'], [bytes, bytes.length]),
    // The window's sound NAME ('WAVE0' …) as a WAV file's bytes, for Web Audio's decodeAudioData.
    sound: (name) => Uint8Array.from(atob(call('cc_sound', ['string'], [name])), (c) => c.charCodeAt(0)).buffer,
  };
}
