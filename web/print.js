// The print view: the estimate's first page as the desktop prints it — title and date, the
// room's facts, the materials by norm and by layout with what to buy, the layout's lines, and
// the plan beside the table (or under it, where it is drawn larger there) — on one A4 landscape
// page. Built from the engine's estimate (its JSON, with the CSV's difference cells).

const TITLE = 'Смета материалов: потолок П113';
const DASH = '—';
const NBSP = '\u00a0';
const HEADERS = ['Материал', 'Норма', 'Ед.', 'По норме', 'По раскладке', 'Разница', 'К покупке', 'Цена', 'Сумма'];
const NOTE = 'По норме — средний расход системы на 1 кв.м для быстрой прикидки (профили в хлыстах по 3 м). ' +
  'По раскладке — сколько возьмёт именно это помещение целыми хлыстами и листами с учётом обрезков. ' +
  'Покупайте по раскладке и добавьте запас на мелкие детали.';
const NO_DISTANCE = 'Не выбрано расстояние до базового потолка (п. 5): анкеры не посчитаны, тип подвеса не определён.';
// The page's area inside its margins, and the room the texts leave the plan (mm).
const PAGE = { width: 277, height: 190, gap: 7 };

function el(tag, attrs = {}, ...children) {
  const node = document.createElement(tag);
  for (const [name, value] of Object.entries(attrs)) {
    if (value == null || value === false) continue;
    if (name === 'text') node.textContent = value;
    else node.setAttribute(name, String(value));
  }
  node.append(...children);
  return node;
}

function lowerFirst(text) {
  return text ? text[0].toLowerCase() + text.slice(1) : text;
}

// "12345.6" as the window writes money: "12 345,60 ₽" with no-break spaces.
export function russianMoney(plain) {
  const m = /^(-?)(\d+)(?:\.(\d{1,2}))?$/.exec(String(plain).trim());
  if (!m) return String(plain);
  const whole = m[2].replace(/\B(?=(\d{3})+$)/g, NBSP);
  return `${m[1]}${whole},${(m[3] || '').padEnd(2, '0')}${NBSP}₽`;
}

export function sheetsWord(n) {
  const lastTwo = n % 100, last = n % 10;
  if (lastTwo >= 11 && lastTwo <= 14) return `${n} листов`;
  if (last === 1) return `${n} лист`;
  if (last >= 2 && last <= 4) return `${n} листа`;
  return `${n} листов`;
}

function measureOf(key) {
  return key === 'sheet' ? 'sheets' : key === 'main-profile' || key === 'guide-profile' ? 'bars' : 'pieces';
}

// The cell "К покупке": "3 уп. × 1000 = 3000 шт.", "20 хл. по 3000 мм", "7 листов".
export function buyCell(row) {
  if (row.buy_units == null) return '';
  const units = row.buy_units, bar = row.buy_bar_mm;
  const pieces = (n) => {
    const measure = measureOf(row.key);
    if (measure === 'sheets') return sheetsWord(n);
    if (measure === 'bars') return `${n} хл. по ${bar} мм`;
    return `${n} шт.`;
  };
  switch (row.sale_unit) {
    case 'pack': return units === 0 ? '0 уп.' : `${units} уп. × ${row.pack} = ${pieces(row.buy_pieces)}`;
    case 'sheet': return sheetsWord(units);
    case 'bar': return `${units} хл. по ${bar} мм`;
    default: return `${units} шт.`;
  }
}

// RFC 4180 records of the engine's CSV, by the header's names.
export function parseCsv(text) {
  const records = [];
  let row = [], cell = '', quoted = false;
  for (let i = 0; i < text.length; ++i) {
    const c = text[i];
    if (quoted) {
      if (c === '"' && text[i + 1] === '"') { cell += '"'; ++i; }
      else if (c === '"') quoted = false;
      else cell += c;
    } else if (c === '"') quoted = true;
    else if (c === ',') { row.push(cell); cell = ''; }
    else if (c === '\n' || c === '\r') {
      if (c === '\r' && text[i + 1] === '\n') ++i;
      row.push(cell);
      records.push(row);
      row = [];
      cell = '';
    } else cell += c;
  }
  if (cell !== '' || row.length) { row.push(cell); records.push(row); }
  const [header, ...rest] = records;
  if (!header) return [];
  return rest.map((r) => Object.fromEntries(header.map((name, i) => [name, r[i] ?? ''])));
}

// The table's rows as the desktop's page writes them.
export function tableRows(estimate) {
  const json = estimate.json || {};
  const layout = json.layout;
  const csv = new Map(parseCsv(estimate.csv || '').map((r) => [r.key, r]));
  const rows = (json.rows || []).map((r) => {
    const c = csv.get(r.key) || {};
    const byLayout = layout && layout.counts ? layout.counts[r.key] : undefined;
    // Profile counted in bars of other lengths in the two columns: each names its bar.
    const normBar = Number(c.norm_bar_mm) || 0, layoutBar = Number(c.layout_bar_mm) || 0;
    const differ = normBar > 0 && layoutBar > 0 && normBar !== layoutBar;
    let difference = '';
    if (c.difference) {
      const sign = Number(c.difference) > 0 ? '+' : '';
      difference = c.difference_unit === 'пог.м' ? `${sign}${c.difference} пог.м` : `${sign}${c.difference}`;
    }
    return [
      r.name.trim(),
      r.norm,
      r.unit,
      differ && r.quantity ? `${r.quantity} × ${normBar} мм` : r.quantity,
      byLayout == null ? DASH : differ ? `${byLayout} × ${layoutBar} мм` : String(byLayout),
      difference,
      buyCell(r),
      r.price ? russianMoney(r.price) : '',
      r.cost ? russianMoney(r.cost) : '',
    ];
  });
  // The total: the amount under "Сумма", the unpriced materials' count under "К покупке".
  let total = null;
  if (json.total_cost !== undefined) {
    const priced = (json.rows || []).some((r) => r.cost !== undefined);
    total = ['Итого', '', '', '', '', '', json.unpriced > 0 ? `без цены: ${json.unpriced}` : '', '',
             priced ? russianMoney(json.total_cost) : DASH];
  }
  return { rows, total };
}

function metres(mm) {
  return String(Number((mm / 1000).toFixed(3)));
}

function waste(v) {
  return Number(v).toFixed(1);
}

// Under the table: the layout's lines, or why there is no layout.
export function layoutLines(estimate) {
  const layout = estimate.json && estimate.json.layout;
  if (!layout) return [`Раскладка не построена: ${lowerFirst(estimate.refusal || '')}`];
  const s = layout.settings;
  const bars = (name, use) =>
    `${name}: ${use.bars} шт. по ${use.bar_length_mm} мм, в деле ${use.net_m} пог.м., отходы ${waste(use.waste_percent)} %`;
  const lines = [
    `Раскладка: профили ПП ${s.mains === 'along-width' ? 'вдоль ширины' : 'вдоль длины'} через ${s.main_spacing} мм, ` +
      `ряды через ${s.carrying_spacing} мм, подвесы ${s.hangers === 'spring' ? 'пружинные' : 'прямые'} ` +
      `не реже ${s.hanger_spacing} мм.`,
    ...(s.span_note ? [s.span_note] : []),
    bars('Профиль ПП 60x27', layout['main-profile']),
    bars('Профиль ПН 28x27', layout['guide-profile']),
    `Листы: ${layout.sheet.sheets} шт., отходы ${waste(layout.sheet.waste_percent)} %`,
  ];
  if (layout.rods && layout.rods.length_mm > 0) lines.push(`Тяги подвесов: ${layout.rods.count} шт. по ${layout.rods.length_mm} мм`);
  else if (s.hangers === 'spring' && !s.drop) lines.push('Тяги подвесов: укажите расстояние до каркаса, чтобы подобрать их длину');
  return lines;
}

// The form's choice as the page shows it ("" where the page has no such control).
function formChoice(key) {
  const select = document.querySelector(`select[data-key="${key}"]`);
  if (!select || select.selectedIndex < 0) return '';
  const text = select.options[select.selectedIndex].textContent.trim();
  return select.selectedIndex === 0 || !text ? DASH : lowerFirst(text);
}

// The room's facts: the sides, area and perimeter, the cell, the base and the distance.
export function factLines(estimate, svg) {
  const json = estimate.json || {};
  const layout = json.layout;
  const lines = [];
  let length = '', width = '';
  if (layout) {
    length = metres(layout.length_mm);
    width = metres(layout.width_mm);
  } else {
    length = (document.querySelector('[data-key="length"]') || {}).value || '';
    width = (document.querySelector('[data-key="width"]') || {}).value || '';
  }
  if (length || width) lines.push(`Длина: ${length.trim()} м, ширина: ${width.trim()} м`);
  lines.push(`Площадь: ${json.area} кв.м., периметр: ${json.perimeter} пог.м.`);
  let cell = '';
  if (layout) cell = `${layout.settings.main_spacing}x${layout.settings.carrying_spacing} мм.`;
  else {
    const frame = document.querySelector('input[data-key="frame"]:checked');
    if (frame) cell = frame.value === 'reinforced' ? '600x500 мм.' : '1200x500 мм.';
  }
  if (cell) lines.push(`Ячейка каркаса: ${cell}`);
  // The press's choices as the plan's title names them; without a plan, the form's.
  let base = '', distance = '';
  const named = /Базовый потолок: ([^,]+), расстояние до него: (.+?)\. Профили/.exec(titleOf(svg));
  if (named) {
    base = named[1] === 'не выбран' ? DASH : named[1];
    distance = named[2] === 'не выбрано' ? DASH : `${named[2]}.`;
  } else {
    base = formChoice('material');
    distance = formChoice('distance');
  }
  if (base && distance) lines.push(`Базовый потолок: ${base}, расстояние до него: ${distance}`);
  return lines;
}

function titleOf(svg) {
  if (!svg) return '';
  const texts = [];
  const re = /<text class="room"[^>]*?y="([\d.]+)"[^>]*>([^<]*)<\/text>/g;
  // The title's lines are the texts before the first group.
  const head = svg.slice(0, Math.max(0, svg.indexOf('<g ')));
  for (let m = re.exec(head); m; m = re.exec(head)) texts.push(m[2]);
  return texts.join(' ');
}

// The plan without its own title (the page's facts say it), as an inline copy whose groups do
// not carry the viewer's part classes.
function planFigure(svgText) {
  const doc = new DOMParser().parseFromString(svgText.replace(/ class="/g, ' data-part="'), 'image/svg+xml');
  const root = doc.documentElement;
  if (!root || root.localName !== 'svg' || doc.getElementsByTagName('parsererror').length) return null;
  const svg = document.importNode(root, true);
  const vb = (svg.getAttribute('viewBox') || '').trim().split(/[\s,]+/).map(Number);
  if (vb.length !== 4 || !vb.every(Number.isFinite)) return null;
  let top = vb[1];
  for (const node of [...svg.children]) {
    if (node.localName === 'g') break;
    if (node.localName === 'title') node.remove();
    else if (node.localName === 'text') {
      const size = parseFloat(node.getAttribute('font-size') || svg.getAttribute('font-size')) || 14;
      top = Math.max(top, (parseFloat(node.getAttribute('y')) || 0) + size * 0.4);
    }
  }
  svg.setAttribute('viewBox', `${vb[0]} ${top} ${vb[2]} ${vb[3] - (top - vb[1])}`);
  svg.removeAttribute('width');
  svg.removeAttribute('height');
  svg.setAttribute('preserveAspectRatio', 'xMidYMin meet');
  svg.setAttribute('role', 'img');
  svg.setAttribute('aria-label', 'План каркаса');
  return { svg, width: vb[2], height: vb[3] - (top - vb[1]) };
}

// The nine columns: the material's name on the left, the numbers and amounts on the right.
function cellsTable(headers, rows, total) {
  const numeric = (c) => c === 1 || c >= 3;
  const line = (cells, tag) => el('tr', {}, ...cells.map((text, c) =>
    el(tag, { class: numeric(c) ? 'pv-num' : null, scope: tag === 'th' ? 'col' : null, text })));
  return el('table', { class: 'pv-table' },
    el('thead', {}, line(headers, 'th')),
    el('tbody', {}, ...rows.map((r) => line(r, 'td'))),
    ...(total ? [el('tfoot', {}, line(total, 'td'))] : []));
}

function table(estimate) {
  const { rows, total } = tableRows(estimate);
  return cellsTable(HEADERS, rows, total);
}

function pageHead(title, date) {
  return el('header', { class: 'pv-head' }, el('h1', { class: 'pv-title', text: title }),
            el('span', { class: 'pv-date', text: date || '' }));
}

// Shows the print view off screen at the page's width for fn to measure it (it is hidden on
// screen), then hides it again; fn gets the page millimetre in pixels.
function measured(container, fn) {
  const saved = container.getAttribute('style');
  container.setAttribute('style', 'display:block;position:absolute;left:-10000px;top:0;width:277mm;visibility:hidden');
  try {
    const first = container.querySelector('.pv-page');
    const mm = first ? first.getBoundingClientRect().width / PAGE.width : 0;
    if (mm > 0) fn(mm);
  } finally {
    if (saved === null) container.removeAttribute('style');
    else container.setAttribute('style', saved);
  }
}

// The plan's scale beside the texts, under them, and on a page of its own under a heading.
function planScales(page, text, plan, mm) {
  const box = text.getBoundingClientRect();
  const textWidth = box.width / mm, textHeight = box.height / mm;
  const top = page.querySelector('.pv-head').getBoundingClientRect().height / mm;
  const heading = page.querySelector('.pv-heading');
  const head = top + (heading ? heading.getBoundingClientRect().height / mm + 2 : 0);
  const scale = (w, h) => (w > 0 && h > 0 ? Math.min(w / plan.width, h / plan.height) : 0);
  return {
    beside: scale(PAGE.width - textWidth - PAGE.gap, PAGE.height - head),
    below: scale(PAGE.width, PAGE.height - head - textHeight - 3),
    own: scale(PAGE.width, PAGE.height - top - 12),
  };
}

export function renderPrintView(container, { estimate, svg, date } = {}) {
  if (!container) return;
  container.replaceChildren();
  if (!estimate) return;
  const json = estimate.json || {};
  const page = el('div', { class: 'pv-page' });
  page.append(pageHead(TITLE, date));
  container.append(page);
  // A side not above zero: no estimate at all, and the reason why.
  if (estimate.refusal && /больше нуля\.$/.test(estimate.refusal)) {
    page.append(el('p', { class: 'pv-refusal', text: `Смета не составляется: ${lowerFirst(estimate.refusal)}` }));
    return;
  }
  const text = el('div', { class: 'pv-text' },
    el('div', { class: 'pv-facts' }, ...factLines(estimate, svg).map((t) => el('p', { text: t }))),
    table(estimate));
  const summary = el('div', { class: 'pv-summary' });
  if (json.hanger_name === '-') summary.append(el('p', { class: 'pv-warning', text: NO_DISTANCE }));
  summary.append(...layoutLines(estimate).map((t) => el('p', { text: t })));
  summary.append(el('p', { class: 'pv-note', text: NOTE }));
  text.append(summary);
  const body = el('div', { class: 'pv-body' }, text);
  page.append(body);

  const plan = json.layout && svg && !estimate.refusal ? planFigure(svg) : null;
  if (!plan) return;
  body.append(el('figure', { class: 'pv-plan' }, plan.svg));
  // Beside the texts or under them: where the plan comes out larger.
  measured(container, (mm) => {
    const { beside, below } = planScales(page, text, plan, mm);
    body.classList.add(beside >= below ? 'pv-beside' : 'pv-below');
  });
}

// The job's estimate as the engine words it (engine.jobPrint): a page per room with its heading,
// facts, table, notes and plan, then the job's totals with the purchase and the money; the
// running title with the job's name and the date on every page. A lone unnamed room comes out
// as the one-room estimate.
export function renderJobPrintView(container, print) {
  if (!container) return;
  container.replaceChildren();
  if (!print || print.error) return;
  const placed = [];
  for (const section of print.sections || []) {
    const page = el('div', { class: 'pv-page' });
    page.append(pageHead(print.title, print.date));
    if (section.heading) page.append(el('h2', { class: 'pv-heading', text: section.heading }));
    container.append(page);
    if (section.refusal) {
      for (const w of section.warnings || []) page.append(el('p', { class: 'pv-warning', text: w }));
      page.append(el('p', { class: 'pv-refusal', text: section.refusal }));
      continue;
    }
    const text = el('div', { class: 'pv-text' },
      el('div', { class: 'pv-facts' }, ...section.facts.map((t) => el('p', { text: t }))));
    if (section.rows.length) text.append(cellsTable(print.headers, section.rows, section.total));
    const summary = el('div', { class: 'pv-summary' });
    summary.append(...(section.moneyNotes || []).map((t) => el('p', { class: 'pv-money', text: t })));
    summary.append(...section.warnings.map((t) => el('p', { class: 'pv-warning', text: t })));
    summary.append(...section.lines.map((t) => el('p', { text: t })));
    summary.append(...section.notes.map((t) => el('p', { class: 'pv-note', text: t })));
    text.append(summary);
    const body = el('div', { class: 'pv-body' }, text);
    page.append(body);
    const plan = section.svg ? planFigure(section.svg) : null;
    if (plan) placed.push({ page, text, body, plan, section });
  }
  // Beside the texts, under them, or on a page of its own where it comes out clearly larger
  // there, as the desktop places it.
  measured(container, (mm) => {
    for (const { page, text, body, plan, section } of placed) {
      const { beside, below, own } = planScales(page, text, plan, mm);
      if (Math.max(beside, below) >= 0.7 * own || print.single) {
        body.append(el('figure', { class: 'pv-plan' }, plan.svg));
        body.classList.add(beside >= below ? 'pv-beside' : 'pv-below');
      } else {
        const planPage = el('div', { class: 'pv-page' }, pageHead(print.title, print.date),
          el('h2', { class: 'pv-heading', text: section.planHeading }),
          el('div', { class: 'pv-body pv-below' }, el('figure', { class: 'pv-plan' }, plan.svg)));
        page.after(planPage);
      }
    }
  });
}

// A file to save: the text as a Blob behind a clicked <a download>.
export { download } from './dom.js';
