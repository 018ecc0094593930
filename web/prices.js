// The price list: one row per material (sale unit, pieces in a pack, reserve, price), kept in
// this browser as the price file's CSV; a file's list comes in by "Загрузить CSV…".
import { el, download } from './dom.js';

const STORAGE_KEY = 'ceilcalc.prices';
const BUY_FROM_KEY = 'ceilcalc.buyFrom';
export const PRICES_EVENT = 'ceilcalc-prices-change';

const MATERIALS = [
  ['sheet', 'SheetName', 'sheet'],
  ['main-profile', 'MainProfileName', 'bar'],
  ['guide-profile', 'GuideProfileName', 'bar'],
  ['extension', 'ExtensionName', 'piece'],
  ['connector', 'ConnectorName', 'piece'],
  ['hanger', 'HangerName', 'piece'],
  ['screw25', 'Screw25Name', 'piece'],
  ['screw9', 'Screw9Name', 'piece'],
  ['anchor', 'AnchorName', 'piece'],
  ['dowel-nail', 'DowelNailName', 'piece'],
];
// Rows whose name the form fills in only after a choice: named as the desktop names them.
const FALLBACK_NAMES = { HangerName: 'Подвес', AnchorName: 'Анкер' };
const UNIT_NAMES = { sheet: 'лист', bar: 'хлыст', piece: 'шт.', pack: 'упаковка' };
const MAX_PACK = 1000000;
const MAX_KOPECKS = 10000000000000;

// "123", "123.4", "123,45": whole kopecks (or hundredths of a per cent), null for anything else.
export function parseMoney(text) {
  const m = /^[ \t]*(\d+)(?:[.,](\d{1,2}))?[ \t]*$/.exec(String(text));
  if (!m) return null;
  if (m[1].length > 12) return null;
  const value = Number(m[1]) * 100 + (m[2] ? Number(m[2].padEnd(2, '0')) : 0);
  return value > MAX_KOPECKS ? null : value;
}

// Hundredths as the list shows them: "2,5", "10", "0".
function decimalText(hundredths, separator) {
  const whole = Math.floor(hundredths / 100);
  const part = hundredths % 100;
  if (!part) return String(whole);
  return whole + separator + String(100 + part).slice(1).replace(/0$/, '');
}

function moneyText(kopecks, separator) {
  return Math.floor(kopecks / 100) + separator + String(100 + (kopecks % 100)).slice(1);
}

// The canonical CSV the engine writes: a header, then key,unit,pack,reserve,price.
function readCsv(csv) {
  const entries = {};
  for (const line of String(csv).split(/\r?\n/).slice(1)) {
    if (!line.trim()) continue;
    const [key, unit, pack, reserve, price] = line.split(',');
    entries[key] = {
      unit,
      pack: Number(pack) || 1,
      reserve: parseMoney(reserve || '0') ?? 0,
      price: price ? parseMoney(price) : null,
    };
  }
  return entries;
}

function writeCsv(entries) {
  let out = 'key,unit,pack,reserve,price\r\n';
  for (const [key] of MATERIALS) {
    const e = entries[key];
    out += `${key},${e.unit},${e.pack},${decimalText(e.reserve, '.')},${e.price === null ? '' : moneyText(e.price, '.')}\r\n`;
  }
  return out;
}

let uid = 0;

export function createPricesSection(container, { engine, onChange }) {
  const prefix = `prices${(uid += 1) > 1 ? uid : ''}`;
  const idOf = (name) => `${prefix}-${name}`;
  // The job's totals are bought by the same list: it hears of every change too, whether or not
  // the page passes it on.
  const notify = () => {
    if (onChange) onChange();
    document.dispatchEvent(new CustomEvent(PRICES_EVENT, { detail: { buyFrom } }));
  };

  const defaults = engine.prices(null).csv;
  const names = {};
  const controls = engine.controls ? engine.controls() : [];
  for (const [key, label] of MATERIALS) {
    const c = controls.find((control) => control.name === label);
    const text = c ? String(c.text).trim() : '';
    names[key] = text && text !== '-' ? text : (FALLBACK_NAMES[label] || key);
  }

  let csv = defaults;
  let buyFrom = 'layout';
  try {
    const stored = localStorage.getItem(STORAGE_KEY);
    if (stored) {
      const r = engine.prices(stored);
      if (!r.error) csv = r.csv;
    }
    if (localStorage.getItem(BUY_FROM_KEY) === 'norm') buyFrom = 'norm';
  } catch (e) {
    // No storage: the defaults for this visit.
  }
  let entries = readCsv(csv);

  function keep() {
    try {
      localStorage.setItem(STORAGE_KEY, csv);
      localStorage.setItem(BUY_FROM_KEY, buyFrom);
    } catch (e) {
      // A full or forbidden storage only loses the list on reload.
    }
  }

  // Every change goes through the engine's reading, so the list kept is always one it reads.
  function apply(newEntries) {
    const r = engine.prices(writeCsv(newEntries));
    if (r.error) return r.error;
    csv = r.csv;
    entries = readCsv(csv);
    keep();
    notify();
    return null;
  }

  // ---- the page
  container.classList.add('prices-section');
  container.replaceChildren();
  const heading = el('h2', { id: idOf('heading'), text: 'Цены' });
  container.setAttribute('aria-labelledby', heading.id);
  const intro = el('p', { className: 'job-hint', text: 'Единица продажи, штук в упаковке, запас и цена за единицу. ' +
    'Пустая цена — материал без цены. Список хранится в этом браузере.' });

  const table = el('table', { className: 'prices-table', 'data-key': 'prices-table' });
  table.append(el('caption', { className: 'job-visually-hidden', text: 'Цены материалов' }));
  const headers = ['Материал', 'Единица', 'В упаковке, шт.', 'Запас, %', 'Цена, ₽'];
  table.append(el('thead', {}, el('tr', {}, headers.map((h) => el('th', { scope: 'col', text: h })))));
  const tbody = el('tbody');
  table.append(tbody);
  const reason = el('p', { id: idOf('reason'), className: 'job-refusal', 'data-key': 'prices-reason',
    role: 'status', 'aria-live': 'polite' });

  const rows = {};
  for (const [key, , single] of MATERIALS) {
    const name = names[key];
    const unit = el('select', { 'data-key': `price-unit:${key}`, 'aria-label': `${name}: единица продажи`,
      title: `${UNIT_NAMES[single]} или упаковка из нескольких штук` });
    for (const u of [single, 'pack']) unit.append(el('option', { value: u, text: UNIT_NAMES[u] }));
    const pack = el('input', { type: 'text', inputmode: 'numeric', 'data-key': `price-pack:${key}`,
      'aria-label': `${name}: штук в упаковке`, title: 'Целое число не меньше 1; для листа, хлыста и штуки — 1',
      autocomplete: 'off', maxlength: 7 });
    const reserve = el('input', { type: 'text', inputmode: 'decimal', 'data-key': `price-reserve:${key}`,
      'aria-label': `${name}: запас, процентов`, title: 'От 0 до 100, до двух знаков после запятой',
      autocomplete: 'off', maxlength: 20 });
    const price = el('input', { type: 'text', inputmode: 'decimal', 'data-key': `price:${key}`,
      'aria-label': `${name}: цена за единицу, рублей`, title: 'Рубли и копейки: 123,45 или 123.45; пусто — без цены',
      placeholder: 'без цены', autocomplete: 'off', maxlength: 20 });
    rows[key] = { unit, pack, reserve, price };
    tbody.append(el('tr', {}, [
      el('th', { scope: 'row', text: name }),
      el('td', { 'data-label': headers[1] }, unit),
      el('td', { 'data-label': headers[2] }, pack),
      el('td', { 'data-label': headers[3] }, reserve),
      el('td', { 'data-label': headers[4] }, price),
    ]));

    unit.addEventListener('change', () => {
      const e = { ...entries[key], unit: unit.value };
      if (e.unit !== 'pack') e.pack = 1;  // a sheet, a bar, a piece is one piece
      say(null);
      apply({ ...entries, [key]: e });
      showRow(key);
    });
    pack.addEventListener('change', () => {
      const typed = pack.value.trim();
      const value = /^\d{1,7}$/.test(typed) ? Number(typed) : 0;
      if (value >= 1 && value <= MAX_PACK) {
        say(null, pack);
        apply({ ...entries, [key]: { ...entries[key], pack: value } });
      } else {
        say(`${name}, в упаковке «${typed}» — не целое число от 1 до ${MAX_PACK}; оставлено ${entries[key].pack}.`, pack);
      }
      showRow(key);
    });
    reserve.addEventListener('change', () => {
      const typed = reserve.value.trim();
      const value = typed === '' ? 0 : parseMoney(typed);
      if (value !== null && value <= 10000) {
        say(null, reserve);
        apply({ ...entries, [key]: { ...entries[key], reserve: value } });
      } else {
        const why = value !== null ? 'больше 100 %' : 'не число от 0 до 100 с двумя знаками после запятой';
        say(`${name}, запас «${typed}» — ${why}; оставлено ${decimalText(entries[key].reserve, ',')} %.`, reserve);
      }
      showRow(key);
    });
    price.addEventListener('change', () => {
      const typed = price.value.trim();
      const value = typed === '' ? null : parseMoney(typed);
      if (typed === '' || value !== null) {
        say(null, price);
        apply({ ...entries, [key]: { ...entries[key], price: value } });
      } else {
        const old = entries[key].price;
        const kept = old === null ? 'без цены' : `${moneyText(old, ',')} ₽`;
        say(`${name}, цена «${typed}» — не сумма в рублях (не больше двух знаков копеек, не меньше нуля); ` +
          `оставлено: ${kept}.`, price);
      }
      showRow(key);
    });
  }

  let faulty = null;
  // The reason under the table; while it stands it is also the faulty editor's description.
  function say(text, editor) {
    if (faulty && (text === null || faulty !== editor)) {
      faulty.removeAttribute('aria-invalid');
      faulty.removeAttribute('aria-describedby');
      faulty = null;
    }
    reason.textContent = text || '';
    if (text && editor) {
      faulty = editor;
      editor.setAttribute('aria-invalid', 'true');
      editor.setAttribute('aria-describedby', reason.id);
    }
  }

  function showRow(key) {
    const e = entries[key];
    const r = rows[key];
    r.unit.value = e.unit;
    r.pack.value = String(e.pack);
    // Only a pack holds more than one piece.
    r.pack.disabled = e.unit !== 'pack';
    r.reserve.value = decimalText(e.reserve, ',');
    r.price.value = e.price === null ? '' : moneyText(e.price, ',');
  }
  const showAll = () => { for (const [key] of MATERIALS) showRow(key); };

  // Buying by the layout's counts or by the norm's.
  const buyName = idOf('buy-from');
  const buyGroup = el('fieldset', { className: 'prices-buy-from', 'data-key': 'buy-from' });
  buyGroup.append(el('legend', { text: 'Покупать по:' }));
  for (const [value, text] of [['layout', 'раскладке'], ['norm', 'норме']]) {
    const input = el('input', { type: 'radio', name: buyName, value, id: `${buyName}-${value}`, 'data-key': `buy-from:${value}` });
    input.checked = buyFrom === value;
    input.addEventListener('change', () => {
      if (!input.checked) return;
      buyFrom = value;
      keep();
      notify();
    });
    buyGroup.append(el('label', { for: input.id, className: 'prices-choice' }, [input, el('span', { text })]));
  }

  const fileInput = el('input', { type: 'file', accept: '.csv,text/csv', 'data-key': 'prices-file',
    className: 'job-visually-hidden', tabindex: -1, 'aria-hidden': 'true' });
  const importButton = el('button', { type: 'button', 'data-key': 'prices-import', text: 'Загрузить CSV…',
    title: 'Взять цены из файла CSV, например списка магазина' });
  const exportButton = el('button', { type: 'button', 'data-key': 'prices-export', text: 'Скачать CSV',
    title: 'Сохранить цены таблицы в файл CSV' });
  const defaultsButton = el('button', { type: 'button', 'data-key': 'prices-defaults', text: 'По умолчанию',
    title: 'Вернуть единицы, упаковки и запас по умолчанию и убрать цены' });
  const message = el('p', { className: 'job-message', 'data-key': 'prices-error', role: 'alert' });

  importButton.addEventListener('click', () => fileInput.click());
  fileInput.addEventListener('change', async () => {
    const file = fileInput.files && fileInput.files[0];
    fileInput.value = '';
    if (!file) return;
    let bytes;
    try {
      bytes = new Uint8Array(await file.arrayBuffer());
    } catch (e) {
      message.textContent = `Файл цен «${file.name}» не прочитан. Цены не изменены.`;
      return;
    }
    const r = engine.priceFile(bytes);
    if (r.error) {
      // Nothing of a bad file is applied.
      message.textContent = `${r.error.replace('Файл цен «»', `Файл цен «${file.name}»`)} Цены не изменены.`;
      return;
    }
    message.textContent = `Цены взяты из файла «${file.name}».`;
    csv = r.csv;
    entries = readCsv(csv);
    say(null);
    showAll();
    keep();
    notify();
  });
  exportButton.addEventListener('click', () => download('prices.csv', csv, 'text/csv;charset=utf-8'));
  defaultsButton.addEventListener('click', () => {
    csv = defaults;
    entries = readCsv(csv);
    message.textContent = '';
    say(null);
    showAll();
    keep();
    notify();
  });

  container.append(heading, intro,
    el('div', { className: 'job-table-wrap prices-wrap' }, table), reason, buyGroup,
    el('div', { className: 'job-buttons', role: 'group', 'aria-label': 'Файл цен' },
      [importButton, exportButton, defaultsButton, fileInput]),
    message);
  showAll();

  return {
    current: () => csv,
    buyFrom: () => buyFrom,
  };
}
