// The calculator's page: the window's form drawn with the browser's own controls. Every user
// action goes to the engine (the real form running in WebAssembly); the page only shows back
// what the engine's controls hold, so a refused keystroke is undone exactly as in the window.

import { loadEngine } from './engine.js';
import { createPlanSection } from './plan.js';
import { renderPrintView, download } from './print.js';
import { createJobSection } from './job.js';
import { createPricesSection } from './prices.js';

// The ten material rows: the key the estimate and the page hooks use, and the stem of the
// form's control names (SheetName, SheetQty, SheetNorm, SheetUnit).
const MATERIALS = [
  ['sheet', 'Sheet'], ['main-profile', 'MainProfile'], ['guide-profile', 'GuideProfile'],
  ['extension', 'Extension'], ['connector', 'Connector'], ['hanger', 'Hanger'],
  ['screw25', 'Screw25'], ['screw9', 'Screw9'], ['anchor', 'Anchor'], ['dowel-nail', 'DowelNail'],
];
// A row whose name label still shows the window's "-" is named by what it will count.
const ROW_FALLBACK = { Hanger: 'Подвес', Anchor: 'Анкер' };
const NOT_SELECTED = '— не выбрано —';
const LAYOUT_HEADER = 'По раскладке';
const STALE_TEXT = 'Устарело: данные изменены после расчёта, нажмите «Расчёт!»';
const FRAME_VALUES = { StandardFrameRadio: 'standard', ReinforcedFrameRadio: 'reinforced' };
const COMBO_VALUES = {
  BaseMaterialCombo: { key: 'material', values: ['none', 'concrete', 'wood'] },
  DistanceCombo: { key: 'distance', values: ['none', 'near', 'far'] },
};
const MUTE_KEY = 'ceilcalc.mute';

const $ = (id) => document.getElementById(id);
function el(tag, attrs = {}, ...children) {
  const node = document.createElement(tag);
  for (const [k, v] of Object.entries(attrs)) {
    if (v === null || v === undefined || v === false) continue;
    if (k === 'text') node.textContent = v;
    else if (k === 'className') node.className = v;
    else node.setAttribute(k, v === true ? '' : v);
  }
  node.append(...children);
  return node;
}

// ---- sounds -------------------------------------------------------------------------------
// The window's sounds through Web Audio. The context may only start on a user gesture, so
// sounds reported before the first one (the start-up selection) are not heard.
const sound = {
  engine: null,
  ctx: null,
  buffers: new Map(),  // name -> Promise<AudioBuffer|null>
  playing: null,
  ticket: 0,
  muted: false,
};

function readMute() {
  try { return localStorage.getItem(MUTE_KEY) === '1'; } catch { return false; }
}
function writeMute(muted) {
  try { localStorage.setItem(MUTE_KEY, muted ? '1' : '0'); } catch { /* private mode: not kept */ }
}

function startAudio() {
  if (sound.ctx) {
    if (sound.ctx.state === 'suspended') sound.ctx.resume().catch(() => {});
    return;
  }
  const Context = window.AudioContext || window.webkitAudioContext;
  if (!Context) return;
  try { sound.ctx = new Context(); } catch { sound.ctx = null; }
}

function stopSound() {
  if (!sound.playing) return;
  try { sound.playing.stop(); } catch { /* already ended */ }
  sound.playing = null;
}

// The WAV bytes come from the engine, which holds the window's sounds; decoded once each.
function buffer(name) {
  let made = sound.buffers.get(name);
  if (!made) {
    let bytes = null;
    try { bytes = sound.engine.sound(name); } catch { bytes = null; }
    made = bytes && bytes.byteLength ? sound.ctx.decodeAudioData(bytes).catch(() => null) : Promise.resolve(null);
    sound.buffers.set(name, made);
  }
  return made;
}

// As in the window, a new sound cuts off the one still playing; an unknown one only stops it.
function play(name) {
  if (sound.muted || !sound.ctx || !sound.engine) return;
  const ticket = ++sound.ticket;
  buffer(name).then((data) => {
    if (ticket !== sound.ticket || sound.muted) return;
    stopSound();
    if (!data) return;
    const source = sound.ctx.createBufferSource();
    source.buffer = data;
    source.connect(sound.ctx.destination);
    source.onended = () => { if (sound.playing === source) sound.playing = null; };
    source.start();
    sound.playing = source;
  });
}

function setupSoundSwitch() {
  const box = $('sound-switch');
  sound.muted = readMute();
  box.checked = !sound.muted;
  box.addEventListener('change', () => {
    sound.muted = !box.checked;
    writeMute(sound.muted);
    if (sound.muted) stopSound();
  });
  const gesture = () => {
    startAudio();
    if (sound.ctx) {
      document.removeEventListener('pointerdown', gesture, true);
      document.removeEventListener('keydown', gesture, true);
    }
  };
  document.addEventListener('pointerdown', gesture, true);
  document.addEventListener('keydown', gesture, true);
}

// ---- the page -----------------------------------------------------------------------------

class Page {
  constructor(engine) {
    this.engine = engine;
    this.controls = new Map(engine.controls().map((c) => [c.name, c]));
    this.edits = new Map();      // control name -> <input>
    this.texts = new Map();      // control name -> the edit's text as the engine last gave it
    this.labels = new Map();     // control name -> element showing its text
    this.radios = new Map();     // control name -> <input type=radio>
    this.combos = new Map();     // control name -> <select>
    this.comboItems = new Map(); // control name -> the items its options were built from
    this.results = [];           // elements greyed while stale
    this.layoutCells = new Map();// key -> <td>
    this.normLabels = new Map(); // stem -> hidden label of the norm field
    this.presses = 0;
    this.stale = false;
    this.estimate = null;
    this.svg = '';
  }

  shown(name) {
    const c = this.controls.get(name);
    return c && !c.hidden ? c : null;
  }

  // A label's text exactly as the window's, in an element of the page.
  label(name, tag = 'span', attrs = {}) {
    const c = this.shown(name);
    if (!c) return null;
    const node = el(tag, { ...attrs, text: c.text });
    node.dataset.control = name;
    this.labels.set(name, node);
    return node;
  }

  edit(name, key, attrs = {}) {
    const c = this.shown(name);
    if (!c) return null;
    const input = el('input', {
      type: 'text', inputmode: 'decimal', id: `f-${name}`, autocomplete: 'off', spellcheck: 'false',
      title: c.hint || null, 'data-key': key, ...attrs,
    });
    input.dataset.control = name;
    input.value = c.text;
    input.addEventListener('beforeinput', (ev) => this.onBeforeInput(ev));
    // A paste is taken at its clipboard event, before the browser changes anything.
    input.addEventListener('paste', (ev) => {
      if (!ev.clipboardData) return;  // left to beforeinput
      ev.preventDefault();
      this.editBy(input, 'paste', ev.clipboardData.getData('text/plain'));
    });
    // An input method's text is handed over once it is composed, not letter by letter.
    input.addEventListener('input', (ev) => { if (!ev.isComposing) this.onInput(input); });
    input.addEventListener('compositionend', () => this.onInput(input));
    input.addEventListener('keydown', (ev) => {
      if (ev.key === 'Enter' && !ev.isComposing) {
        ev.preventDefault();
        this.press();
      }
    });
    this.edits.set(name, input);
    return input;
  }

  build() {
    const title = this.shown('TitleLabel');
    if (title) $('title').textContent = title.text;
    const prompt = this.shown('PromptLabel');
    $('prompt').textContent = prompt ? prompt.text : '';
    this.buildForm();
    this.buildTable();
    this.buildTotals();
  }

  fieldRow(captionName, editName, unitName, key, noteId) {
    const input = this.edit(editName, key);
    if (!input) return null;
    const caption = this.label(captionName, 'label', { for: input.id });
    const unit = this.label(unitName, 'span', { className: 'unit' });
    const note = el('span', { id: noteId, className: 'note', hidden: true });
    const tip = el('span', { id: `${noteId}-tip`, className: 'visually-hidden', text: input.title });
    return el('div', { className: 'field' }, caption || '', el('div', { className: 'input-line' }, input, unit || ''), note, tip);
  }

  buildForm() {
    const form = $('calc-form');
    form.addEventListener('submit', (ev) => ev.preventDefault());
    const rows = [
      this.fieldRow('LengthCaption', 'LengthEdit', 'LengthUnitLabel', 'length', 'length-note'),
      this.fieldRow('WidthCaption', 'WidthEdit', 'WidthUnitLabel', 'width', 'width-note'),
    ];

    // The frame: a radio pair in a group named by its caption.
    const frame = el('fieldset', { className: 'field frame' });
    const legend = this.label('FrameCaption', 'legend');
    if (legend) frame.append(legend);
    const choices = el('div', { className: 'choices' });
    for (const [name, value] of Object.entries(FRAME_VALUES)) {
      const c = this.shown(name);
      if (!c) continue;
      const radio = el('input', { type: 'radio', name: 'frame', id: `f-${name}`, value, 'data-key': 'frame', title: c.hint || null });
      radio.dataset.control = name;
      radio.addEventListener('click', () => this.act(this.engine.click(name), true));
      this.radios.set(name, radio);
      const text = el('span', { text: c.text });
      this.labels.set(name, text);
      choices.append(el('label', { className: 'choice', for: radio.id, title: c.hint || null }, radio, text));
    }
    frame.append(choices);
    rows.push(frame);

    for (const [name, captionName] of [['BaseMaterialCombo', 'BaseMaterialCaption'], ['DistanceCombo', 'DistanceCaption']]) {
      const c = this.shown(name);
      if (!c) continue;
      const select = el('select', { id: `f-${name}`, 'data-key': COMBO_VALUES[name].key, title: c.hint || null });
      select.dataset.control = name;
      select.addEventListener('change', () => this.act(this.engine.pick(name, select.selectedIndex), true));
      this.combos.set(name, select);
      const caption = this.label(captionName, 'label', { for: select.id });
      rows.push(el('div', { className: 'field' }, caption || '', select));
    }

    const buttons = el('div', { className: 'form-buttons' });
    const info = this.shown('InfoButton');
    if (info) {
      const b = el('button', { type: 'button', id: 'info-button', className: 'info', title: info.hint || null, 'aria-label': 'Справка', 'aria-haspopup': 'dialog', text: info.text });
      b.addEventListener('click', () => this.act(this.engine.click('InfoButton'), false));
      buttons.append(b);
    }
    const calc = this.shown('CalculateButton');
    if (calc) {
      const b = el('button', { type: 'button', id: 'calculate-button', className: 'calculate', 'data-key': 'calculate', title: calc.hint || null, text: calc.text });
      b.addEventListener('click', () => this.press());
      buttons.append(b);
    }
    form.append(...rows.filter(Boolean), buttons);
  }

  buildTable() {
    const head = $('materials').tHead.rows[0];
    const headers = [];
    for (const [name, cls] of [['MaterialHeader', 'c-name'], ['QuantityHeader', 'c-qty'], ['NormHeader', 'c-norm']]) {
      const th = this.label(name, 'th', { scope: 'col', className: cls, colspan: name === 'NormHeader' ? '2' : null });
      headers.push(th ? th.textContent.trim() : '');
      if (th) head.append(th);
    }
    head.append(el('th', { scope: 'col', className: 'c-layout', text: LAYOUT_HEADER }));

    const body = $('materials').tBodies[0];
    for (const [key, stem] of MATERIALS) {
      const tr = el('tr', { 'data-row': key });
      const name = this.label(`${stem}Name`, 'th', { scope: 'row', className: 'c-name' });
      if (name) tr.append(name);
      const qty = this.label(`${stem}Qty`, 'td', { className: 'c-qty result', 'data-key': `quantity:${key}`, 'data-label': headers[1] });
      if (qty) { tr.append(qty); this.results.push(qty); }
      const normCell = el('td', { className: 'c-norm', 'data-label': headers[2] });
      const input = this.edit(`${stem}Norm`, `norm:${key}`, { className: 'norm' });
      if (input) {
        const hidden = el('label', { for: input.id, className: 'visually-hidden' });
        this.normLabels.set(stem, hidden);
        normCell.append(hidden, input);
      }
      tr.append(normCell);
      const unit = this.label(`${stem}Unit`, 'td', { className: 'c-unit' });
      tr.append(unit || el('td'));
      const layout = el('td', { className: 'c-layout result', 'data-key': `layout:${key}`, 'data-label': LAYOUT_HEADER });
      this.layoutCells.set(key, layout);
      this.results.push(layout);
      tr.append(layout);
      body.append(tr);
      this.nameNorm(stem);
    }
  }

  // The norm field is named by its row ("Расход: Лист …"), which for the hanger and anchor
  // rows changes with the choices.
  nameNorm(stem) {
    const hidden = this.normLabels.get(stem);
    if (!hidden) return;
    const shownName = (this.labels.get(`${stem}Name`)?.textContent || '').trim();
    const name = !shownName || shownName === '-' ? (ROW_FALLBACK[stem] || shownName) : shownName;
    const text = `Расход: ${name}`;
    if (hidden.textContent !== text) hidden.textContent = text;
  }

  buildTotals() {
    const live = $('results-live');
    for (const [caption, value, unit, key] of [['AreaCaption', 'AreaValue', 'AreaUnit', 'area'], ['PerimeterCaption', 'PerimeterValue', 'PerimeterUnit', 'perimeter']]) {
      const line = el('p', { className: 'total' });
      const cap = this.label(caption, 'span', { className: 'total-caption' });
      const val = this.label(value, 'span', { className: 'total-value result', 'data-key': key });
      const un = this.label(unit, 'span', { className: 'unit' });
      if (val) this.results.push(val);
      line.append(...[cap, ' ', val, ' ', un].filter(Boolean));
      live.append(line);
    }
    live.append(el('p', { id: 'results-note', className: 'note', hidden: true }));
    // Why the column "По раскладке" stays empty: the plan says it too, but may be far below.
    live.append(el('p', { id: 'layout-note', className: 'layout-note', hidden: true }));
  }

  // ---- the engine's answers ----

  // Writes a State back into the page, touching only what differs from what is shown.
  apply(state, focusName = null) {
    const controls = state.controls || {};
    for (const [name, input] of this.edits) {
      const c = controls[name];
      if (!c) continue;
      this.texts.set(name, c.text);
      if (input.value !== c.text) input.value = c.text;
      if (name === focusName && document.activeElement === input) {
        const start = c.selStart ?? c.caret ?? c.text.length;
        const end = c.selEnd ?? c.caret ?? start;
        input.setSelectionRange(start, end);
      }
    }
    for (const [name, node] of this.labels) {
      const c = controls[name];
      if (c && typeof c.text === 'string' && node.textContent !== c.text) {
        node.textContent = c.text;
        if (name.endsWith('Name')) this.nameNorm(name.slice(0, -4));
      }
    }
    for (const [name, radio] of this.radios) {
      const c = controls[name];
      if (c && typeof c.checked === 'boolean' && radio.checked !== c.checked) radio.checked = c.checked;
    }
    for (const [name, select] of this.combos) {
      const c = controls[name];
      if (!c || !Array.isArray(c.items)) continue;
      if (this.comboItems.get(name)?.join('\n') !== c.items.join('\n')) {
        const values = COMBO_VALUES[name].values;
        select.replaceChildren(...c.items.map((item, i) => el('option', {
          value: values[i] ?? String(i), text: item.trim() === '' ? NOT_SELECTED : item,
        })));
        this.comboItems.set(name, c.items.slice());
      }
      const index = typeof c.index === 'number' ? c.index : -1;
      if (select.selectedIndex !== index) select.selectedIndex = index;
    }
    for (const name of state.sounds || []) play(name);
    if (state.boxes && state.boxes.length) this.showBox(state.boxes[state.boxes.length - 1]);
  }

  // An action of the user: shows the state, and a changed input greys a shown result.
  act(state, changed) {
    this.apply(state);
    if (changed && this.presses > 0) this.setStale(true);
  }

  onBeforeInput(ev) {
    const input = ev.target;
    let action;
    let text = '';
    switch (ev.inputType) {
      case 'insertText': action = 'type'; text = ev.data ?? ''; break;
      case 'insertFromPaste':
      case 'insertFromDrop':
        action = 'paste';
        text = ev.dataTransfer ? ev.dataTransfer.getData('text/plain') : (ev.data ?? '');
        break;
      case 'deleteContentBackward': action = 'backspace'; break;
      case 'deleteContentForward': action = 'delete'; break;
      default: return;  // the browser does it; 'input' then hands the result over as a whole
    }
    ev.preventDefault();
    this.editBy(input, action, text);
  }

  editBy(input, action, text) {
    const name = input.dataset.control;
    const start = input.selectionStart ?? input.value.length;
    const end = input.selectionEnd ?? start;
    this.changeBy(name, this.engine.edit(name, action, start, end, text));
  }

  // A change the engine refused leaves the results as current as they were.
  changeBy(name, state) {
    const before = this.texts.get(name);
    this.apply(state, name);
    if (this.texts.get(name) !== before && this.presses > 0) this.setStale(true);
  }

  onInput(input) {
    const name = input.dataset.control;
    const value = input.value;
    const caret = input.selectionStart ?? value.length;
    this.changeBy(name, this.engine.edit(name, 'set', caret, input.selectionEnd ?? caret, value));
  }

  press() {
    const state = this.engine.click('CalculateButton');
    this.apply(state);
    if (!state.pressed) return;
    this.presses += 1;
    this.showNotes(state.notes || {});
    this.setStale(false);
    for (const id of ['print-button', 'csv-button', 'json-button']) $(id).disabled = false;
    document.body.dataset.shown = String(this.presses);
    // The form's results are on screen now; the layout, the plan, the print view and the job's
    // totals follow in the next task, so the press itself answers at once.
    clearTimeout(this.followUp);
    const press = this.presses;
    this.followUp = setTimeout(() => {
      this.refreshEstimate();
      this.job?.refresh();
      document.body.dataset.results = String(press);
      this.bringResultsIntoView();
    }, 0);
  }

  // On a phone the results lie below the form: a press whose results are out of sight
  // brings their beginning up, so the press visibly did something.
  bringResultsIntoView() {
    const section = $('results-section');
    const top = section.getBoundingClientRect().top;
    if (top >= 0 && top < window.innerHeight - 80) return;
    if (top < 0) return;  // scrolled past: the user is reading them
    const calm = window.matchMedia('(prefers-reduced-motion: reduce)').matches;
    section.scrollIntoView({ block: 'start', behavior: calm ? 'auto' : 'smooth' });
  }

  showNotes(notes) {
    const put = (id, text) => {
      const node = $(id);
      if (node.textContent !== text) node.textContent = text;
      node.hidden = !text;
      return text ? id : '';
    };
    for (const [field, key] of [['LengthEdit', 'length'], ['WidthEdit', 'width']]) {
      const input = this.edits.get(field);
      const note = put(`${key}-note`, notes[key] || '');
      if (!input) continue;
      // The note first: it is what the field needs now; the tooltip says what the field is.
      if (note) input.setAttribute('aria-describedby', `${key}-note ${key}-note-tip`);
      else input.removeAttribute('aria-describedby');
      input.setAttribute('aria-invalid', note ? 'true' : 'false');
    }
    this.resultsNote = put('results-note', notes.results || '');
    this.describeResults();
  }

  setStale(stale) {
    if (stale === this.stale) return;
    this.stale = stale;
    const note = $('stale-note');
    note.textContent = STALE_TEXT;
    note.hidden = !stale;
    $('results-section').classList.toggle('stale', stale);
    for (const node of this.results) node.classList.toggle('stale', stale);
    this.describeResults();
    if (this.estimate) this.plan?.show(this.svg, this.estimate.refusal, stale);
  }

  describeResults() {
    const ids = [this.stale ? 'stale-note' : '', this.resultsNote || ''].filter(Boolean).join(' ');
    for (const node of this.results) {
      if (ids) node.setAttribute('aria-describedby', ids);
      else node.removeAttribute('aria-describedby');
    }
  }

  // The layout of the last press, with the plan's settings and the price list of now.
  refreshEstimate() {
    if (this.presses === 0 || !this.plan) return;
    try {
      this.showEstimate();
    } catch (err) {
      // The form's own results stay; only the layout's part is missing.
      console.error('ceilcalc: the estimate failed', err);
    }
  }

  showEstimate() {
    const est = this.engine.estimate({
      ...this.plan.settings(),
      prices: this.prices ? this.prices.current() : null,
      buyFrom: this.prices ? this.prices.buyFrom() : 'layout',
    });
    this.estimate = est;
    const layout = est.layout || {};
    for (const [key, cell] of this.layoutCells) {
      const text = layout[key] ?? '';
      if (cell.textContent !== text) cell.textContent = text;
    }
    const refusal = est.refusal ? `${LAYOUT_HEADER} не посчитано: ${est.refusal}` : '';
    const note = $('layout-note');
    if (note.textContent !== refusal) note.textContent = refusal;
    note.hidden = !refusal;
    this.svg = est.refusal ? '' : this.engine.planSvg({ sheets: this.plan.sheets() });
    this.plan.show(this.svg, est.refusal, this.stale);
    renderPrintView($('print-view'), { estimate: est, svg: this.svg, date: today() });
  }

  showBox(box) {
    const dialog = $('info-dialog');
    $('info-caption').textContent = box.caption;
    $('info-text').textContent = box.text;
    const opener = document.activeElement;
    dialog.addEventListener('close', () => { if (opener && opener.isConnected) opener.focus(); }, { once: true });
    if (!dialog.open) dialog.showModal();
  }

  // What the job's first room takes from the main form.
  firstRoom() {
    const text = (name) => this.edits.get(name)?.value ?? '';
    const checked = [...this.radios.values()].find((r) => r.checked);
    const norms = {};
    for (const [key, stem] of MATERIALS) norms[key] = text(`${stem}Norm`);
    return {
      length: text('LengthEdit'),
      width: text('WidthEdit'),
      frame: checked ? checked.value : 'standard',
      material: this.combos.get('BaseMaterialCombo')?.value ?? 'none',
      distance: this.combos.get('DistanceCombo')?.value ?? 'none',
      norms,
      settings: this.plan ? this.plan.settings() : undefined,
    };
  }

  wireModules() {
    this.plan = createPlanSection($('plan-section'), { onChange: () => this.refreshEstimate() });
    $('print-button').addEventListener('click', () => window.print());
    $('csv-button').addEventListener('click', () => {
      if (this.estimate) download('смета.csv', this.estimate.csv, 'text/csv;charset=utf-8');
    });
    $('json-button').addEventListener('click', () => {
      if (this.estimate) download('смета.json', JSON.stringify(this.estimate.json, null, 2), 'application/json');
    });
  }

  // The price list and the job, below the form: built in the task after the form is ready, and
  // before any press's layout, which reads the prices (tasks run in order).
  wireSectionsBelow() {
    this.prices = createPricesSection($('prices-section'), { engine: this.engine, onChange: () => this.refreshEstimate() });
    this.job = createJobSection($('job-section'), {
      engine: this.engine,
      prices: () => this.prices.current(),
      buyFrom: () => this.prices.buyFrom(),
      firstRoom: () => this.firstRoom(),
      settings: () => this.plan.settings(),
    });
  }
}

function today() {
  const d = new Date();
  const two = (n) => String(n).padStart(2, '0');
  return `${two(d.getDate())}.${two(d.getMonth() + 1)}.${d.getFullYear()}`;
}

function registerWorker() {
  // Service workers need a secure context (https, or 127.0.0.1/localhost); elsewhere the
  // page simply works online.
  if (!('serviceWorker' in navigator) || !window.isSecureContext) return;
  // The page as one file (opened from disk, or put on a host alone) has no manifest and no
  // worker beside it: it is whole already.
  if (location.protocol === 'file:' || !document.querySelector('link[rel="manifest"]')) return;
  navigator.serviceWorker.register('sw.js').then((reg) => {
    // sw.js itself never changes between versions: ask it to look for a new files.json.
    const ask = () => (reg.active || navigator.serviceWorker.controller)?.postMessage('check-version');
    if (reg.active) ask();
    else navigator.serviceWorker.ready.then(ask);
  }).catch(() => { /* offline use is a bonus, never a condition */ });
}

async function main() {
  setupSoundSwitch();
  let engine;
  try {
    engine = await loadEngine();
  } catch (err) {
    $('loading').textContent = `Калькулятор не загрузился: ${err && err.message ? err.message : err}`;
    $('loading').classList.add('error');
    return;
  }
  sound.engine = engine;
  const page = new Page(engine);
  page.build();
  page.apply(engine.state());
  page.wireModules();
  $('loading').remove();
  $('calc-form').hidden = false;
  $('results-section').hidden = false;
  document.body.dataset.ready = '1';
  setTimeout(() => page.wireSectionsBelow(), 0);
  // The worker fetches every file of the page to keep them: not while the first visit is still
  // loading and the builder is typing the first sizes.
  setTimeout(registerWorker, 1500);
}

main();
