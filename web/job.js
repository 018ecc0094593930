// The job ("Объект"): several rooms, each with its outline and choices, their totals, and the
// project file. The job is kept as the project file's object ("ceilcalc-project", version 1) and
// computed by handing its text to the engine; room 1 is the main form's room.

import { el, download } from './dom.js';
import { sheetsWord, renderJobPrintView } from './print.js';
import { PRICES_EVENT } from './prices.js';

const STORAGE_KEY = 'ceilcalc.job';
// '1' while room 1 is the job's own (an opened file's), not the main form's.
const FIRST_OWN_KEY = 'ceilcalc.job.firstOwn';
// Per room, the template its corners were drawn from (its kind and sizes as typed): the project
// file keeps only the corners, and a template still being filled in has none yet.
const TEMPLATES_KEY = 'ceilcalc.job.templates';
const TEMPLATE_KINDS = ['L', 'T', 'U'];

const MATERIAL_KEYS = ['sheet', 'main-profile', 'guide-profile', 'extension', 'connector', 'hanger',
  'screw25', 'screw9', 'anchor', 'dowel-nail'];
const PROFILE_KEYS = new Set(['main-profile', 'guide-profile']);
const NORM_BAR_MM = 3000;

const FRAMES = [['standard', '1200x500 мм.'], ['reinforced', '600x500 мм.']];
const BASES = [['none', 'не выбран'], ['concrete', 'Бетон'], ['wood', 'Дерево']];
const DISTANCES = [['none', 'не выбрано'], ['near', 'Меньше 120 мм.'], ['far', 'Больше 120 мм.']];

// The shapes of the editor; the templates are kept as their corners, as the desktop keeps them.
const SHAPES = [
  ['rectangle', 'Прямоугольник'],
  ['walls', 'По стенам'],
  ['L', 'Г-образная'],
  ['T', 'Т-образная'],
  ['U', 'П-образная'],
  ['corners', 'По углам'],
];


const TEXT = {
  mirrorNote: 'Размеры и выбор этой комнаты вводятся в форме калькулятора; здесь они только показаны.',
  notAccepted: 'размеры не приняты',
  unnamed: '(без названия)',
  leftOut: 'Не вошли в итог (контур или размеры не приняты): %1.',
  nothingToEstimate: 'Смета объекта не составляется: ни одного помещения с принятыми размерами.',
  totalsFacts: 'Помещений: %1, площадь: %2 кв.м., периметр: %3 пог.м.',
  barsNote: 'Профили по раскладке раскроены на весь объект вместе: обрезки одного помещения идут в ' +
    'другое, поэтому хлыстов в итоге может быть меньше, чем в сумме по помещениям.',
  notOpened: 'Файл «%1» не открыт. %2',
  noRooms: 'В объекте нет ни одной комнаты.',
  opened: 'Объект «%1» открыт: комнат %2.',
  newJobQuestion: 'Начать новый объект? Останется только комната из формы калькулятора.',
};

function fill(pattern, values) {
  return pattern.replace(/%(\d)/g, (m, n) => (values[Number(n) - 1] ?? ''));
}

const SVG_NS = 'http://www.w3.org/2000/svg';
function svgEl(tag, attributes = {}) {
  const node = document.createElementNS(SVG_NS, tag);
  for (const [name, value] of Object.entries(attributes)) node.setAttribute(name, String(value));
  return node;
}

// ---- numbers as the desktop's editor reads them -----------------------------------------------

// Metres typed ("2,5", " 3.4 ") as whole millimetres; null for anything else.
export function millimetresOf(text) {
  const t = String(text ?? '').trim().replace(/,/g, '.');
  if (t === '' || !/^[+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?$/.test(t)) return null;
  const value = Number(t);
  if (!Number.isFinite(value) || Math.abs(value) > 1e6) return null;
  return Math.round(value * 1000);
}

// Millimetres as the corners' text writes metres: "2.5", "3", "-0.25".
export function metresText(mm) {
  const sign = mm < 0 ? '-' : '';
  const m = Math.abs(mm);
  let text = sign + Math.floor(m / 1000);
  const part = m % 1000;
  if (part) text += '.' + String(1000 + part).slice(1).replace(/0+$/, '');
  return text;
}

export function cornersTextOf(points) {
  return points.map(([x, y]) => metresText(x) + ',' + metresText(y)).join(' ');
}

// Walls in order as the points they reach from (0,0), the first along +x; a left turn is
// counterclockwise.
export function tracedWalls(walls) {
  const points = [[0, 0]];
  const dx = [1, 0, -1, 0], dy = [0, 1, 0, -1];
  let direction = 0;
  for (const w of walls) {
    const [x, y] = points[points.length - 1];
    const length = Math.min(Math.max(millimetresOf(w.length) ?? 0, 0), 1000000);
    points.push([x + dx[direction] * length, y + dy[direction] * length]);
    direction = (direction + (w.turn === 'right' ? 3 : 1)) % 4;
  }
  return points;
}

// The typed corners as points, as far as they read ("X,Y" in metres, blanks between).
function typedPoints(text) {
  const points = [];
  for (const pair of String(text ?? '').trim().split(/[\s;]+/)) {
    if (!pair) continue;
    const [x, y, extra] = pair.split(',');
    const mx = millimetresOf(x ?? ''), my = millimetresOf(y ?? '');
    if (extra !== undefined || mx === null || my === null) return points;
    points.push([mx, my]);
  }
  return points;
}

// ---- the project file ---------------------------------------------------------------------------

function defaultLayout() {
  return { mains: 'auto', bar_mm: 3000, hanger_spacing_mm: 0, drop_mm: 0 };
}

function newRoom(name, from) {
  return {
    name,
    shape: 'rectangle',
    length: '',
    width: '',
    walls: [],
    corners: '',
    frame: from ? from.frame : 'standard',
    base: from ? from.base : 'none',
    distance: from ? from.distance : 'none',
    norms: {},
    layout: from ? { ...from.layout } : defaultLayout(),
  };
}

function emptyProject() {
  return { format: 'ceilcalc-project', version: 1, name: '', rooms: [newRoom('Комната 1')] };
}

const pick = (value, allowed, fallback) => (allowed.includes(value) ? value : fallback);
const textOf = (value) => (typeof value === 'string' ? value : '');

// A room drawn from a template keeps its kind and sizes in the file, beside its corners.
function templateOf(room) {
  const t = room.template;
  if (room.shape !== 'corners' || !t || !TEMPLATE_KINDS.includes(t.kind) || !Array.isArray(t.sizes)
    || t.sizes.length !== 4) return {};
  return { template: { kind: t.kind, sizes: t.sizes.map(textOf) } };
}

// A room as this page keeps it: every field of the file's room, nothing else.
function cleanRoom(r) {
  const room = r && typeof r === 'object' ? r : {};
  const layout = room.layout && typeof room.layout === 'object' ? room.layout : {};
  const norms = {};
  if (room.norms && typeof room.norms === 'object') {
    for (const key of MATERIAL_KEYS) if (typeof room.norms[key] === 'string') norms[key] = room.norms[key];
  }
  const whole = (value, fallback) => (Number.isFinite(Number(value)) ? Math.round(Number(value)) : fallback);
  return {
    name: textOf(room.name),
    shape: pick(room.shape, ['rectangle', 'walls', 'corners'], 'rectangle'),
    length: textOf(room.length),
    width: textOf(room.width),
    walls: Array.isArray(room.walls)
      ? room.walls.map((w) => ({ length: textOf(w && w.length), turn: w && w.turn === 'right' ? 'right' : 'left' }))
      : [],
    corners: textOf(room.corners),
    ...templateOf(room),
    frame: pick(room.frame, ['standard', 'reinforced'], 'standard'),
    base: pick(room.base, ['none', 'concrete', 'wood'], 'none'),
    distance: pick(room.distance, ['none', 'near', 'far'], 'none'),
    norms,
    layout: {
      mains: pick(layout.mains, ['auto', 'along-length', 'along-width'], 'auto'),
      bar_mm: whole(layout.bar_mm, 3000),
      hanger_spacing_mm: whole(layout.hanger_spacing_mm, 0),
      drop_mm: whole(layout.drop_mm, 0),
    },
  };
}

function cleanProject(p) {
  const project = p && typeof p === 'object' ? p : {};
  const rooms = Array.isArray(project.rooms) ? project.rooms.map(cleanRoom) : [];
  return { format: 'ceilcalc-project', version: 1, name: textOf(project.name), rooms };
}

const q = (text) => JSON.stringify(String(text));

// The project's text as the desktop writes it: two spaces of indent, the keys in the file's
// order, each wall on one line, LF line ends and a final newline.
export function projectText(project) {
  const lines = ['{', `  "format": "ceilcalc-project",`, `  "version": 1,`, `  "name": ${q(project.name)},`, '  "rooms": ['];
  project.rooms.forEach((room, i) => {
    const r = [];
    r.push('    {');
    r.push(`      "name": ${q(room.name)},`);
    r.push(`      "shape": ${q(room.shape)},`);
    r.push(`      "length": ${q(room.length)},`);
    r.push(`      "width": ${q(room.width)},`);
    if (room.walls.length === 0) r.push('      "walls": [],');
    else {
      r.push('      "walls": [');
      room.walls.forEach((w, k) => {
        r.push(`        {"length": ${q(w.length)}, "turn": ${q(w.turn)}}${k + 1 < room.walls.length ? ',' : ''}`);
      });
      r.push('      ],');
    }
    r.push(`      "corners": ${q(room.corners)},`);
    const t = templateOf(room).template;
    if (t) r.push(`      "template": {"kind": ${q(t.kind)}, "sizes": [${t.sizes.map(q).join(', ')}]},`);
    r.push(`      "frame": ${q(room.frame)},`);
    r.push(`      "base": ${q(room.base)},`);
    r.push(`      "distance": ${q(room.distance)},`);
    const norms = MATERIAL_KEYS.filter((key) => typeof room.norms[key] === 'string');
    if (norms.length === 0) r.push('      "norms": {},');
    else {
      r.push('      "norms": {');
      norms.forEach((key, k) => r.push(`        ${q(key)}: ${q(room.norms[key])}${k + 1 < norms.length ? ',' : ''}`));
      r.push('      },');
    }
    r.push('      "layout": {');
    r.push(`        "mains": ${q(room.layout.mains)},`);
    r.push(`        "bar_mm": ${room.layout.bar_mm},`);
    r.push(`        "hanger_spacing_mm": ${room.layout.hanger_spacing_mm},`);
    r.push(`        "drop_mm": ${room.layout.drop_mm}`);
    r.push('      }');
    r.push(`    }${i + 1 < project.rooms.length ? ',' : ''}`);
    lines.push(...r);
  });
  lines.push('  ]', '}');
  return lines.join('\n') + '\n';
}

// ---- money and the purchase's cells, as the estimate writes them -------------------------------

const NBSP = '\u00a0';

function russianMoney(plain) {
  const m = /^(-?)(\d+)\.(\d\d)$/.exec(String(plain));
  if (!m) return String(plain);
  return m[1] + m[2].replace(/\B(?=(\d{3})+$)/g, NBSP) + ',' + m[3] + NBSP + '₽';
}

function piecesText(key, n, bar) {
  if (key === 'sheet') return sheetsWord(n);
  if (PROFILE_KEYS.has(key)) return `${n} хл. по ${bar} мм`;
  return `${n} шт.`;
}

function buyCell(row) {
  if (row.buy_units === null || row.buy_units === undefined) return '';
  const bar = row.buy_bar_mm ?? NORM_BAR_MM;
  switch (row.sale_unit) {
    case 'pack':
      if (row.buy_units === 0) return '0 уп.';
      return `${row.buy_units} уп. × ${row.pack} = ${piecesText(row.key, row.buy_pieces, bar)}`;
    case 'sheet': return sheetsWord(row.buy_units);
    case 'bar': return `${row.buy_units} хл. по ${bar} мм`;
    default: return `${row.buy_units} шт.`;
  }
}

// ---- the section --------------------------------------------------------------------------------

let uid = 0;

export function createJobSection(container, options) {
  const { engine } = options;
  const pricesOf = options.prices || (() => null);
  // Without the page's word, the price list's own choice (its radio buttons on the page).
  const buyFromOf = options.buyFrom || (() => {
    const chosen = document.querySelector('input[data-key^="buy-from:"]:checked');
    return chosen && chosen.value === 'norm' ? 'norm' : 'layout';
  });
  const firstRoomOf = options.firstRoom || (() => null);
  const prefix = `job${(uid += 1) > 1 ? uid : ''}`;
  const idOf = (name) => `${prefix}-${name}`;

  // ---- state
  let project = emptyProject();
  let firstOwn = false;
  let selected = 0;
  // Per room, what the editor needs beyond the file: the template a room was drawn from.
  let drafts = new WeakMap();
  let computed = { rooms: [], result: null, error: null };

  function draftOf(room) {
    let d = drafts.get(room);
    if (!d) {
      d = { kind: room.shape, dimensions: ['', '', '', ''] };
      drafts.set(room, d);
    }
    return d;
  }

  // Each room's template as the editor holds it, into the room the file is written from.
  function keepTemplates() {
    for (const room of project.rooms) {
      const d = drafts.get(room);
      if (d && TEMPLATE_KINDS.includes(d.kind) && room.shape === 'corners') {
        room.template = { kind: d.kind, sizes: [...d.dimensions] };
      } else {
        delete room.template;
      }
    }
  }

  // An opened or stored file's templates back into the editor's drafts.
  function draftsFromFile() {
    for (const room of project.rooms) {
      if (room.template) drafts.set(room, { kind: room.template.kind, dimensions: [...room.template.sizes] });
    }
  }

  function load() {
    try {
      const text = localStorage.getItem(STORAGE_KEY);
      if (text) {
        const p = cleanProject(JSON.parse(text));
        if (p.rooms.length > 0) project = p;
        draftsFromFile();
      }
      firstOwn = localStorage.getItem(FIRST_OWN_KEY) === '1';
      const kept = JSON.parse(localStorage.getItem(TEMPLATES_KEY) || '[]');
      project.rooms.forEach((room, i) => {
        const t = Array.isArray(kept) ? kept[i] : null;
        if (drafts.has(room)) return;  // the file's own template
        if (!t || !TEMPLATE_KINDS.includes(t.kind) || !Array.isArray(t.dimensions) || room.shape !== 'corners') return;
        const dimensions = [0, 1, 2, 3].map((k) => String(t.dimensions[k] ?? ''));
        // Only where the room is still what those sizes make.
        if ((engine.roomTemplate(t.kind, dimensions).corners ?? '') !== room.corners) return;
        drafts.set(room, { kind: t.kind, dimensions });
      });
    } catch (e) {
      project = emptyProject();
      firstOwn = false;
    }
  }

  function store() {
    try {
      keepTemplates();
      localStorage.setItem(STORAGE_KEY, projectText(project));
      localStorage.setItem(FIRST_OWN_KEY, firstOwn ? '1' : '0');
      localStorage.setItem(TEMPLATES_KEY, JSON.stringify(project.rooms.map((room) => {
        const d = drafts.get(room);
        return d && TEMPLATE_KINDS.includes(d.kind) ? { kind: d.kind, dimensions: d.dimensions } : null;
      })));
    } catch (e) {
      // A full or forbidden storage only loses the job on reload.
    }
  }

  const mirrored = () => !firstOwn;

  // Room 1 takes the main form's texts: its sides, its choices and its norms.
  function mirrorFirst() {
    if (!mirrored()) return;
    const f = firstRoomOf();
    if (!f) return;
    const room = project.rooms[0];
    room.shape = 'rectangle';
    room.length = textOf(f.length);
    room.width = textOf(f.width);
    room.frame = pick(f.frame, ['standard', 'reinforced'], room.frame);
    room.base = pick(f.material ?? f.base, ['none', 'concrete', 'wood'], room.base);
    room.distance = pick(f.distance, ['none', 'near', 'far'], room.distance);
    if (f.norms) {
      const norms = {};
      MATERIAL_KEYS.forEach((key, i) => {
        const value = Array.isArray(f.norms) ? f.norms[i] : f.norms[key];
        if (typeof value === 'string') norms[key] = value;
      });
      room.norms = norms;
    }
    const s = f.settings || (options.settings && options.settings());
    if (s) {
      room.layout = {
        mains: s.mains === 'length' ? 'along-length' : s.mains === 'width' ? 'along-width' : 'auto',
        bar_mm: s.bar === 4000 ? 4000 : 3000,
        hanger_spacing_mm: Number.isInteger(s.hanger) ? s.hanger : 0,
        drop_mm: Number.isInteger(s.drop) ? s.drop : 0,
      };
    }
    drafts.set(room, { kind: 'rectangle', dimensions: ['', '', '', ''] });
  }

  // ---- computing: each outline checked, then the job of the rooms that can be estimated

  function rectangleCorners(room) {
    const l = millimetresOf(room.length), w = millimetresOf(room.width);
    if (l === null || w === null || l <= 0 || w <= 0) return null;
    return cornersTextOf([[0, 0], [l, 0], [l, w], [0, w]]);
  }

  function outlineOf(room) {
    const draft = draftOf(room);
    if (draft.kind === 'L' || draft.kind === 'T' || draft.kind === 'U') {
      const t = engine.roomTemplate(draft.kind, draft.dimensions);
      if (t.refusal) return { corners: [], error: t.refusal, area: '', perimeter: '' };
      return engine.outline(t.corners);
    }
    if (room.shape === 'corners') return engine.outline(room.corners);
    if (room.shape === 'rectangle') {
      const text = rectangleCorners(room);
      return text ? engine.outline(text) : { corners: [], error: null, area: '', perimeter: '' };
    }
    // Walls: each length read here as the room's reading says it; the outline by the job itself.
    for (let i = 0; i < room.walls.length; i += 1) {
      const typed = room.walls[i].length.trim();
      const mm = millimetresOf(typed);
      let error = null;
      if (typed === '') error = `Стена ${i + 1}: длина не задана.`;
      else if (mm === null) error = `Стена ${i + 1}: «${typed}» не является числом.`;
      else if (mm <= 0) error = `Стена ${i + 1}: длина ${typed} должна быть больше нуля.`;
      if (error) return { corners: [], error, area: '', perimeter: '' };
    }
    return null;
  }

  function roomHeading(room, index) {
    return room.name ? room.name : `Помещение ${index + 1}`;
  }

  function compute() {
    const rooms = project.rooms.map((room) => ({ refusal: null, area: '', outline: outlineOf(room), counted: false }));
    rooms.forEach((r, i) => {
      const room = project.rooms[i];
      if (room.shape !== 'rectangle' && r.outline && r.outline.error) r.refusal = r.outline.error;
    });
    let included = rooms.map((r, i) => i).filter((i) => !rooms[i].refusal);
    let result = null;
    let error = null;
    let computedText = '';
    while (included.length > 0) {
      const some = included.length < project.rooms.length;
      const subset = {
        ...project,
        rooms: included.map((i) => {
          const room = project.rooms[i];
          // Rooms left out must not renumber the unnamed ones.
          return some && !room.name ? { ...room, name: roomHeading(room, i) } : room;
        }),
      };
      keepTemplates();
      const text = projectText(subset);
      const r = engine.job(text, { prices: pricesOf(), buyFrom: buyFromOf() });
      if (!r.error) {
        result = r;
        computedText = text;
        break;
      }
      const m = /rooms\[(\d+)\]/.exec(r.error);
      const k = m ? Number(m[1]) : -1;
      if (k < 0 || k >= included.length) {
        error = r.error;
        break;
      }
      const why = r.error.indexOf('не принят: ');
      const sentence = r.error.slice(why + 'не принят: '.length);
      rooms[included[k]].refusal = why >= 0 ? sentence.charAt(0).toUpperCase() + sentence.slice(1)
        : r.error.split(`rooms[${k}]`).join(`rooms[${included[k]}]`);
      included = included.filter((_, n) => n !== k);
    }
    if (result) {
      included.forEach((i, k) => {
        const roomResult = (result.rooms || [])[k] || {};
        const json = (result.json && result.json.rooms && result.json.rooms[k]) || {};
        rooms[i].refusal = roomResult.refusal || null;
        // The job's own word on what its totals hold.
        rooms[i].counted = json.refused === undefined && json.area !== undefined;
        rooms[i].area = json.area || '';
        rooms[i].corners = json.corners || '';
        rooms[i].perimeter = json.perimeter || '';
        rooms[i].svg = roomResult.svg || '';
      });
    }
    computed = { rooms, result, error, included, text: computedText };
  }

  // ---- the page

  container.classList.add('job-section');
  container.replaceChildren();
  const heading = el('h2', { id: idOf('heading'), text: 'Объект' });
  container.setAttribute('aria-labelledby', heading.id);

  // The job's name and file.
  const nameInput = el('input', {
    type: 'text', id: idOf('name'), 'data-key': 'job-name', placeholder: 'Без имени', maxlength: 200,
    autocomplete: 'off',
  });
  const newButton = el('button', { type: 'button', 'data-key': 'job-new', text: 'Новый объект',
    title: 'Оставить только комнату из формы калькулятора' });
  const fileInput = el('input', {
    type: 'file', id: idOf('file'), 'data-key': 'job-open', accept: '.json,application/json',
    className: 'job-visually-hidden', tabindex: -1, 'aria-hidden': 'true',
  });
  const openButton = el('button', { type: 'button', 'data-key': 'job-open-button', text: 'Открыть объект…',
    title: 'Открыть файл объекта (*.ceilcalc.json)' });
  const saveButton = el('button', { type: 'button', 'data-key': 'job-save', text: 'Скачать объект',
    title: 'Скачать файл объекта со всеми комнатами' });
  const fileMessage = el('p', { className: 'job-message', 'data-key': 'job-error', role: 'alert' });
  const nameRow = el('div', { className: 'job-row job-name-row' }, [
    el('label', { for: nameInput.id, text: 'Объект:' }), nameInput,
  ]);
  const fileRow = el('div', { className: 'job-buttons', role: 'group', 'aria-label': 'Файл объекта' },
    [newButton, openButton, saveButton, fileInput]);

  // The rooms.
  const list = el('div', { className: 'job-rooms', role: 'radiogroup', 'data-key': 'job-rooms',
    'aria-labelledby': idOf('rooms-label'), 'aria-describedby': idOf('rooms-hint') });
  const listLabel = el('h3', { id: idOf('rooms-label'), text: 'Комнаты:' });
  const listHint = el('p', { id: idOf('rooms-hint'), className: 'job-hint',
    text: 'Стрелки — выбрать комнату, Delete — удалить, F2 — название.' });
  const button = (key, text, title) => el('button', { type: 'button', 'data-key': `job-${key}`, text, title });
  const addButton = button('add', 'Добавить', 'Новая прямоугольная комната');
  const copyButton = button('copy', 'Копия', 'Копия выбранной комнаты');
  const removeButton = button('remove', 'Удалить', 'Удалить комнату (Delete)');
  const upButton = button('up', 'Вверх', 'Поднять комнату в списке');
  const downButton = button('down', 'Вниз', 'Опустить комнату в списке');
  const roomButtons = el('div', { className: 'job-buttons', role: 'group', 'aria-label': 'Комнаты объекта' },
    [addButton, copyButton, removeButton, upButton, downButton]);

  // The selected room's editor.
  const editorHeading = el('h3', { id: idOf('editor-heading') });
  const editor = el('div', { className: 'job-editor', role: 'group', 'aria-labelledby': editorHeading.id });
  const editorBody = el('div', { className: 'job-editor-body' });
  editor.append(editorHeading, editorBody);

  // The preview.
  // Its name is fixed; its description is what the eye sees: the count of walls, or why the
  // outline is refused.
  const previewSvg = svgEl('svg', { viewBox: '0 0 320 220', role: 'img', 'data-key': 'job-preview',
    'aria-label': 'Контур комнаты', 'aria-describedby': idOf('preview-description') });
  previewSvg.setAttribute('preserveAspectRatio', 'xMidYMid meet');
  const previewTitle = el('p', { className: 'job-preview-title', 'aria-hidden': 'true', text: 'Контур комнаты' });
  const previewDescription = el('span', { id: idOf('preview-description'), className: 'job-visually-hidden' });
  const previewWhy = el('p', { className: 'job-refusal', 'data-key': 'job-refusal', 'aria-live': 'polite' });
  const previewFacts = el('p', { className: 'job-preview-facts', 'data-key': 'job-outline-facts' });
  const preview = el('figure', { className: 'job-preview' },
    [previewTitle, previewSvg, previewDescription, previewWhy, previewFacts]);
  // The selected room's plan, drawn only while it is open (a plan is a large picture).
  const planView = el('div', { className: 'job-plan-view', 'data-key': 'job-plan' });
  const planBox = el('details', { className: 'job-plan' }, [el('summary', { text: 'План каркаса комнаты' }), planView]);
  planBox.addEventListener('toggle', () => renderPlan());

  // The totals.
  const totalsHeading = el('h3', { id: idOf('totals-heading'), text: 'Итого по объекту' });
  const totalsFacts = el('p', { 'data-key': 'job-totals-facts', 'aria-live': 'polite' });
  const totalsLeftOut = el('p', { className: 'job-left-out', 'data-key': 'job-left-out', 'aria-live': 'polite' });
  const totalsRefusals = el('ul', { className: 'job-refusals', 'data-key': 'job-refusals' });
  const totalsTable = el('table', { className: 'job-totals', 'data-key': 'job-totals',
    'aria-labelledby': totalsHeading.id });
  // A region of its own so that a keyboard can scroll a wide table; named apart from the block.
  const tableWrap = el('div', { className: 'job-table-wrap', role: 'region', tabindex: 0,
    'aria-label': 'Таблица итога по объекту' }, [totalsTable]);
  const totalsNote = el('p', { className: 'job-hint', text: TEXT.barsNote });
  const csvButton = button('csv', 'Скачать CSV', 'Смета объекта в CSV: комнаты и итог');
  const jsonButton = button('json', 'Скачать JSON', 'Смета объекта в JSON: комнаты и итог');
  const printButton = button('print', 'Печать сметы объекта',
    'Смета объекта на печать: каждая комната с таблицей и планом, итог с покупкой и суммой');
  const totals = el('div', { className: 'job-totals-block', id: idOf('totals'), role: 'region', 'aria-labelledby': totalsHeading.id }, [totalsHeading, totalsFacts, totalsLeftOut, totalsRefusals, tableWrap, totalsNote,
    el('div', { className: 'job-buttons', role: 'group', 'aria-label': 'Скачать смету объекта' }, [printButton, csvButton, jsonButton])]);

  const left = el('div', { className: 'job-left' }, [nameRow, fileRow, fileMessage, listLabel, listHint, list,
    roomButtons, editor]);
  const right = el('div', { className: 'job-right' }, [preview, planBox]);
  container.append(heading, el('div', { className: 'job-columns' }, [left, right]), totals);

  // ---- the room list

  function roomLabel(i) {
    const room = project.rooms[i];
    const r = computed.rooms[i];
    const name = room.name || TEXT.unnamed;
    const area = !r ? '' : r.counted ? `${r.area} м²` : TEXT.notAccepted;
    return `${i + 1}. ${name} — ${area}`;
  }

  function renderList() {
    const name = idOf('room');
    const focused = list.contains(document.activeElement);
    list.replaceChildren();
    project.rooms.forEach((room, i) => {
      const input = el('input', { type: 'radio', name, id: `${name}-${i}`, value: i, 'data-key': 'job-room' });
      input.checked = i === selected;
      const label = el('label', { for: input.id, className: 'job-room' }, [input, el('span', { text: roomLabel(i) })]);
      list.append(label);
    });
    if (focused) list.querySelectorAll('input')[selected]?.focus();
    updateButtons();
  }

  function updateListLabels() {
    list.querySelectorAll('label span').forEach((span, i) => { span.textContent = roomLabel(i); });
  }

  function updateButtons() {
    const many = project.rooms.length > 1;
    const firstLocked = mirrored();
    removeButton.disabled = !many || (selected === 0 && firstLocked);
    upButton.disabled = selected <= 0 || (selected === 1 && firstLocked);
    downButton.disabled = selected + 1 >= project.rooms.length || (selected === 0 && firstLocked);
  }

  list.addEventListener('change', (event) => {
    if (event.target.name !== idOf('room')) return;
    selected = Number(event.target.value);
    updateButtons();
    renderEditor();
    renderPreview();
  });
  list.addEventListener('keydown', (event) => {
    if (event.key === 'Delete') {
      event.preventDefault();
      removeRoom();
    } else if (event.key === 'F2') {
      event.preventDefault();
      editorBody.querySelector('[data-key="job-room-name"]')?.focus();
    }
  });

  // ---- the editor

  function field(labelText, input, hint) {
    const wrap = el('div', { className: 'job-field' });
    if (!input.id) input.id = idOf(`f-${input.dataset.key}`);
    wrap.append(el('label', { for: input.id, text: labelText }), input);
    if (hint) {
      const h = el('p', { className: 'job-hint', id: `${input.id}-hint`, text: hint });
      input.setAttribute('aria-describedby', h.id);
      wrap.append(h);
    }
    return wrap;
  }

  function select(key, items, value) {
    const s = el('select', { 'data-key': key });
    for (const [v, text] of items) s.append(el('option', { value: v, text }));
    s.value = value;
    return s;
  }

  function decimalInput(key, value) {
    return el('input', { type: 'text', inputmode: 'decimal', 'data-key': key, value, autocomplete: 'off',
      maxlength: 100, spellcheck: 'false' });
  }

  // A comma typed as the decimal separator becomes a point at once, as in the main form.
  function pointForComma(input) {
    if (!input.value.includes(',')) return;
    const start = input.selectionStart, end = input.selectionEnd;
    input.value = input.value.replace(/,/g, '.');
    try { input.setSelectionRange(start, end); } catch (e) { /* not focused */ }
  }

  function renderEditor() {
    const room = project.rooms[selected];
    const draft = draftOf(room);
    editorHeading.textContent = `Комната ${selected + 1}`;
    editorBody.replaceChildren();

    const name = el('input', { type: 'text', 'data-key': 'job-room-name', value: room.name, maxlength: 200,
      autocomplete: 'off' });
    name.addEventListener('input', () => {
      room.name = name.value;
      changed(false);
    });
    editorBody.append(field('Название:', name));

    if (selected === 0 && mirrored()) {
      const frameName = FRAMES.find(([v]) => v === room.frame)?.[1] ?? '';
      const baseName = BASES.find(([v]) => v === room.base)?.[1] ?? '';
      const distanceName = DISTANCES.find(([v]) => v === room.distance)?.[1] ?? '';
      editorBody.append(
        el('p', { className: 'job-hint', 'data-key': 'job-mirror-note', text: TEXT.mirrorNote }),
        el('dl', { className: 'job-facts' }, [
          el('dt', { text: 'Длина, м:' }), el('dd', { text: room.length || '—' }),
          el('dt', { text: 'Ширина, м:' }), el('dd', { text: room.width || '—' }),
          el('dt', { text: 'Ячейка каркаса:' }), el('dd', { text: frameName }),
          el('dt', { text: 'Базовый потолок:' }), el('dd', { text: baseName }),
          el('dt', { text: 'Расстояние:' }), el('dd', { text: distanceName }),
        ]));
      return;
    }

    const shape = select('job-shape', SHAPES, draft.kind);
    shape.title = 'Прямоугольник — длина и ширина; по стенам — каждая стена по порядку с поворотом в её ' +
      'конце; Г, Т, П — несколько размеров; по углам — X,Y каждого угла';
    shape.addEventListener('change', () => shapeChosen(room, shape.value));
    editorBody.append(field('Форма:', shape));

    if (draft.kind === 'rectangle') {
      for (const [key, label] of [['length', 'Длина, м:'], ['width', 'Ширина, м:']]) {
        const input = decimalInput(`job-${key}`, room[key]);
        input.addEventListener('input', () => {
          pointForComma(input);
          room[key] = input.value;
          changed(true);
        });
        editorBody.append(field(label, input));
      }
    } else if (draft.kind === 'corners') {
      const input = el('input', { type: 'text', 'data-key': 'job-corners', value: room.corners, maxlength: 4000,
        autocomplete: 'off', spellcheck: 'false', placeholder: '0,0 6,0 6,2.5 3.5,2.5 3.5,4 0,4' });
      input.addEventListener('input', () => {
        room.corners = input.value;
        changed(true);
      });
      editorBody.append(field('Углы (X,Y, м):', input,
        'Углы по порядку обхода комнаты: X,Y в метрах через пробел, десятичный знак — точка.'));
    } else if (draft.kind === 'walls') {
      renderWalls(room);
    } else {
      const { names } = engine.roomTemplate(draft.kind);
      names.forEach((label, i) => {
        const input = decimalInput(`job-dimension${i + 1}`, draft.dimensions[i]);
        input.addEventListener('input', () => {
          pointForComma(input);
          draft.dimensions[i] = input.value;
          const t = engine.roomTemplate(draft.kind, draft.dimensions);
          room.shape = 'corners';
          room.corners = t.corners ?? '';
          changed(true);
        });
        editorBody.append(field(`${i + 1}. ${label}, м:`, input));
      });
    }

    const frame = select('job-frame', FRAMES, room.frame);
    const base = select('job-base', BASES, room.base);
    const distance = select('job-distance', DISTANCES, room.distance);
    for (const [s, key] of [[frame, 'frame'], [base, 'base'], [distance, 'distance']]) {
      s.addEventListener('change', () => {
        room[key] = s.value;
        changed(false);
      });
    }
    editorBody.append(field('Ячейка каркаса:', frame), field('Базовый потолок:', base),
      field('Расстояние:', distance));
  }

  // The walls in order round the room: each its length and the turn at its end.
  let currentWall = -1;
  function renderWalls(room) {
    const table = el('table', { className: 'job-walls-table', 'data-key': 'job-walls' });
    table.append(el('caption', { text: 'Стены по порядку' }),
      el('thead', {}, el('tr', {}, ['№', 'Длина, м', 'Поворот в конце'].map((h) => el('th', { scope: 'col', text: h })))));
    const tbody = el('tbody');
    const closing = el('p', { className: 'job-hint', 'data-key': 'job-closing', 'aria-live': 'polite' });
    room.walls.forEach((w, i) => {
      const length = decimalInput(`job-wall-length:${i + 1}`, w.length);
      length.setAttribute('aria-label', `Стена ${i + 1}: длина, м`);
      const turn = select(`job-wall-turn:${i + 1}`, [['left', 'Налево'], ['right', 'Направо']], w.turn);
      turn.setAttribute('aria-label', `Стена ${i + 1}: поворот в конце`);
      length.addEventListener('input', () => {
        pointForComma(length);
        w.length = length.value.trim();
        closing.textContent = closingText(room.walls);
        changed(true);
      });
      turn.addEventListener('change', () => {
        w.turn = turn.value;
        closing.textContent = closingText(room.walls);
        changed(true);
      });
      for (const control of [length, turn]) control.addEventListener('focus', () => { currentWall = i; });
      tbody.append(el('tr', {}, [el('th', { scope: 'row', text: String(i + 1) }), el('td', {}, length), el('td', {}, turn)]));
    });
    table.append(tbody);
    const add = el('button', { type: 'button', 'data-key': 'job-wall-add', text: 'Добавить стену',
      title: 'Новая стена после той, где курсор (или в конце)' });
    const remove = el('button', { type: 'button', 'data-key': 'job-wall-remove', text: 'Убрать стену',
      title: 'Убрать стену, где курсор (или последнюю)' });
    remove.disabled = room.walls.length === 0;
    const focusWall = (i) => editorBody.querySelector(`[data-key="job-wall-length:${i + 1}"]`)?.focus();
    add.addEventListener('click', () => {
      const at = currentWall >= 0 && currentWall < room.walls.length ? currentWall + 1 : room.walls.length;
      room.walls.splice(at, 0, { length: '', turn: 'left' });
      renderEditor();
      changed(true);
      focusWall(at);
    });
    remove.addEventListener('click', () => {
      if (room.walls.length === 0) return;
      const at = currentWall >= 0 && currentWall < room.walls.length ? currentWall : room.walls.length - 1;
      room.walls.splice(at, 1);
      currentWall = Math.min(at, room.walls.length - 1);
      renderEditor();
      changed(true);
      if (room.walls.length) focusWall(currentWall);
      else editorBody.querySelector('[data-key="job-wall-add"]')?.focus();
    });
    closing.textContent = closingText(room.walls);
    editorBody.append(el('div', { className: 'job-table-wrap' }, table),
      el('div', { className: 'job-buttons', role: 'group', 'aria-label': 'Стены' }, [add, remove]), closing);
  }

  // Walls of an accepted outline (its corners counterclockwise, the first wall along +x).
  function wallsOf(points) {
    const n = points.length;
    const walls = [];
    for (let i = 0; i < n; i += 1) {
      const [ax, ay] = points[i], [bx, by] = points[(i + 1) % n], [cx, cy] = points[(i + 2) % n];
      const cross = (bx - ax) * (cy - by) - (by - ay) * (cx - bx);
      walls.push({ length: metresText(Math.abs(bx - ax) + Math.abs(by - ay)), turn: cross < 0 ? 'right' : 'left' });
    }
    return walls;
  }

  // The engine's line: the lengths still to enter, or where the last wall ends.
  function closingText(walls) {
    return engine.wallsClosing(walls);
  }

  // The outline carries over to the new shape where it can: a rectangle's or a template's
  // corners into "По углам".
  function shapeChosen(room, kind) {
    const draft = draftOf(room);
    currentWall = -1;
    const before = outlineOf(room);
    let corners = before && before.corners && before.corners.length ? cornersTextOf(before.corners) : '';
    if (draft.kind === 'walls') {
      const i = project.rooms.indexOf(room);
      corners = computed.rooms[i]?.corners || (room.walls.length ? cornersTextOf(tracedWalls(room.walls).slice(0, -1)) : '');
    }
    draft.kind = kind;
    if (kind === 'rectangle') room.shape = 'rectangle';
    else if (kind === 'corners') {
      room.shape = 'corners';
      if (!room.corners.trim() || corners) room.corners = corners || room.corners;
    } else if (kind === 'walls') {
      room.shape = 'walls';
      // A rectangle's or a template's outline as its walls; else the walls kept, or four empty ones.
      const points = before && before.corners && before.corners.length ? before.corners : null;
      if (points) room.walls = wallsOf(points);
      else if (room.walls.length === 0) room.walls = [0, 1, 2, 3].map(() => ({ length: '', turn: 'left' }));
    } else {
      room.shape = 'corners';
      room.corners = engine.roomTemplate(kind, draft.dimensions).corners ?? '';
    }
    renderEditor();
    changed(true);
    editorBody.querySelector('[data-key="job-shape"]')?.focus();
  }

  // ---- the preview

  function renderPreview() {
    const room = project.rooms[selected];
    const r = computed.rooms[selected] || {};
    const draft = draftOf(room);
    const o = r.outline || (r.area ? { area: r.area, perimeter: r.perimeter } : null);
    let points = [];
    let closed = true;
    let refusal = r.refusal || null;
    if (draft.kind === 'walls') {
      // Walls that do not close are drawn open, from a dot at the first wall's start.
      if (refusal) {
        points = room.walls.length ? tracedWalls(room.walls) : [];
        closed = false;
      } else {
        points = r.corners ? typedPoints(r.corners) : tracedWalls(room.walls).slice(0, -1);
      }
    } else {
      if (room.shape !== 'rectangle' && o && o.error) refusal = o.error;
      if (o && o.corners && o.corners.length) points = o.corners;
      else if (draft.kind === 'corners') {
        points = typedPoints(room.corners);
        closed = false;
      }
    }
    drawOutline(points, closed, refusal);
    previewWhy.textContent = refusal || '';
    const walls = closed ? points.length : Math.max(0, points.length - 1);
    previewDescription.textContent = refusal || `Стен: ${walls}`;
    previewFacts.textContent = !refusal && o && o.area
      ? `Площадь: ${o.area} кв.м., периметр: ${o.perimeter} пог.м.` : '';
    renderPlan();
  }

  function drawOutline(points, closed, refusal) {
    previewSvg.replaceChildren();
    const W = 320, H = 220, pad = 22;
    previewSvg.append(svgEl('rect', { x: 0.5, y: 0.5, width: W - 1, height: H - 1, class: 'job-preview-frame' }));
    if (points.length < 2) return;
    const xs = points.map((p) => p[0]), ys = points.map((p) => p[1]);
    const minX = Math.min(...xs), maxX = Math.max(...xs), minY = Math.min(...ys), maxY = Math.max(...ys);
    const spanX = Math.max(1, maxX - minX), spanY = Math.max(1, maxY - minY);
    const scale = Math.min((W - 2 * pad) / spanX, (H - 2 * pad) / spanY);
    const left = pad + (W - 2 * pad - spanX * scale) / 2;
    const top = pad + (H - 2 * pad - spanY * scale) / 2;
    // Turned as the plan draws it: the first wall along the top, y downwards.
    const at = (p) => [left + (p[0] - minX) * scale, top + (p[1] - minY) * scale];
    const coords = points.map(at).map(([x, y]) => `${x.toFixed(1)},${y.toFixed(1)}`).join(' ');
    if (closed) {
      previewSvg.append(svgEl('polygon', { points: coords, class: 'job-outline' }));
    } else {
      previewSvg.append(svgEl('polyline', { points: coords, class: refusal ? 'job-outline-open job-outline-refused' : 'job-outline-open' }));
      const [x0, y0] = at(points[0]);
      previewSvg.append(svgEl('circle', { cx: x0, cy: y0, r: 3.5, class: 'job-outline-start' }));
    }
    const walls = closed ? points.length : points.length - 1;
    for (let i = 0; i < walls; i += 1) {
      const [ax, ay] = at(points[i]);
      const [bx, by] = at(points[(i + 1) % points.length]);
      const mx = (ax + bx) / 2, my = (ay + by) / 2;
      const label = String(i + 1);
      const w = 9 * label.length + 6;
      previewSvg.append(svgEl('rect', { x: mx - w / 2, y: my - 9, width: w, height: 18, rx: 3, class: 'job-wall-box' }));
      const t = svgEl('text', { x: mx, y: my + 5, class: 'job-wall-number', 'text-anchor': 'middle' });
      t.textContent = label;
      previewSvg.append(t);
    }
  }

  function renderPlan() {
    if (!planBox.open) {
      planView.replaceChildren();
      return;
    }
    const r = computed.rooms[selected] || {};
    const shown = `${selected}\n${r.svg || r.refusal || ''}`;
    if (planView.dataset.shown === shown && planView.firstChild) return;
    planView.dataset.shown = shown;
    if (r.svg) {
      // The engine's own SVG document: its texts are escaped there.
      planView.innerHTML = r.svg.replace(/^<\?xml[^>]*>\s*/, '');
      const svg = planView.querySelector('svg');
      if (svg) {
        svg.setAttribute('role', 'img');
        svg.setAttribute('aria-label', `План каркаса: ${roomHeading(project.rooms[selected], selected)}`);
      }
    } else {
      planView.replaceChildren(el('p', { className: 'job-refusal',
        text: `Раскладка не построена: ${r.refusal || TEXT.notAccepted}` }));
    }
  }

  // ---- the totals

  function renderTotals() {
    const { result, error, rooms } = computed;
    const out = result && result.json;
    const leftOut = [];
    totalsRefusals.replaceChildren();
    rooms.forEach((r, i) => {
      if (r.counted) return;
      const name = roomHeading(project.rooms[i], i);
      leftOut.push(name);
      totalsRefusals.append(el('li', { text: `${name}: ${r.refusal || TEXT.notAccepted}` }));
    });
    totalsLeftOut.textContent = leftOut.length ? fill(TEXT.leftOut, [leftOut.join(', ')]) : '';
    totalsTable.replaceChildren();
    const counted = rooms.filter((r) => r.counted).length;
    if (error) {
      totalsFacts.textContent = error;
    } else if (!out || counted === 0) {
      totalsFacts.textContent = TEXT.nothingToEstimate;
    } else {
      totalsFacts.textContent = fill(TEXT.totalsFacts, [counted, out.area, out.perimeter]);
    }
    const available = Boolean(out && counted > 0);
    csvButton.disabled = !available;
    jsonButton.disabled = !available;
    printButton.disabled = !available;
    tableWrap.hidden = !available;
    totalsNote.hidden = !available;
    if (!available) return;

    const total = out.total || [];
    const priced = total.some((row) => 'buy_units' in row);
    const headers = ['Материал', 'По норме', 'По раскладке'];
    if (priced) headers.push('К покупке', 'Цена', 'Сумма');
    const thead = el('thead', {}, el('tr', {}, headers.map((h) => el('th', { scope: 'col', text: h }))));
    const tbody = el('tbody');
    for (const row of total) {
      const layoutBar = row.layout_bar_mm;
      const differ = PROFILE_KEYS.has(row.key) && layoutBar && layoutBar !== NORM_BAR_MM;
      const norm = row.norm_quantity === null || row.norm_quantity === undefined ? ''
        : String(row.norm_quantity) + (differ ? ` × ${NORM_BAR_MM} мм` : '');
      // Rooms on different bar lengths: each length's bars, as the job's text names them.
      const lengths = Array.isArray(row.layout_bars) && row.layout_bars.length > 1 && !layoutBar
        ? row.layout_bars.map((b) => `${b.bars} × ${b.bar_mm} мм`).join(' + ') : '';
      const byLayout = row.layout_quantity === null || row.layout_quantity === undefined ? '—'
        : lengths || String(row.layout_quantity) + (differ ? ` × ${layoutBar} мм` : '');
      const cells = [
        el('th', { scope: 'row', text: String(row.name || '').trim() }),
        el('td', { 'data-key': `job-norm:${row.key}`, 'data-label': headers[1], text: norm }),
        el('td', { 'data-key': `job-layout:${row.key}`, 'data-label': headers[2], text: byLayout }),
      ];
      if (priced) {
        cells.push(el('td', { 'data-key': `job-buy:${row.key}`, 'data-label': headers[3], text: buyCell(row) }),
          el('td', { 'data-label': headers[4], text: row.price ? russianMoney(row.price) : '' }),
          el('td', { 'data-label': headers[5], text: row.cost ? russianMoney(row.cost) : '' }));
      }
      tbody.append(el('tr', {}, cells));
    }
    if (priced) {
      const anyCost = total.some((row) => row.cost);
      tbody.append(el('tr', { className: 'job-total-row' }, [
        el('th', { scope: 'row', text: 'Итого' }), el('td'), el('td'),
        el('td', { text: out.unpriced > 0 ? `без цены: ${out.unpriced}` : '' }), el('td'),
        el('td', { 'data-key': 'job-total-cost', 'data-label': headers[5],
          text: anyCost ? russianMoney(out.total_cost) : '—' }),
      ]));
    }
    totalsTable.append(el('caption', { className: 'job-visually-hidden', text: 'Итого по объекту: материалы по норме и по раскладке' }), thead, tbody);
  }

  // ---- changes

  let timer = 0;
  function recompute() {
    compute();
    updateListLabels();
    renderPreview();
    renderTotals();
  }

  // After an edit: kept at once, the preview at once where the outline changed, the totals a
  // moment later (typing a size runs the layout once, not per key).
  function changed(outline) {
    store();
    if (outline) {
      const i = selected;
      const room = project.rooms[i];
      if (computed.rooms[i]) {
        computed.rooms[i].outline = outlineOf(room);
        if (room.shape !== 'rectangle' && computed.rooms[i].outline) computed.rooms[i].refusal = computed.rooms[i].outline.error;
      }
      renderPreview();
    }
    updateListLabels();
    clearTimeout(timer);
    timer = setTimeout(recompute, 150);
  }

  function renderAll() {
    nameInput.value = project.name;
    selected = Math.min(Math.max(0, selected), project.rooms.length - 1);
    compute();
    renderList();
    renderEditor();
    renderPreview();
    renderTotals();
  }

  function focusRoomName() {
    const input = editorBody.querySelector('[data-key="job-room-name"]');
    if (input) {
      input.focus();
      input.select();
    }
  }

  function addRoom() {
    const room = newRoom(`Комната ${project.rooms.length + 1}`, project.rooms[0]);
    project.rooms.push(room);
    selected = project.rooms.length - 1;
    store();
    renderAll();
    // Straight into its name, then Tab to its sizes.
    focusRoomName();
  }

  function copyRoom() {
    const source = project.rooms[selected];
    const room = cleanRoom(JSON.parse(JSON.stringify(source)));
    room.name = `${source.name} (копия)`;
    const d = draftOf(source);
    drafts.set(room, { kind: d.kind, dimensions: [...d.dimensions] });
    project.rooms.splice(selected + 1, 0, room);
    selected += 1;
    store();
    renderAll();
    list.querySelectorAll('input')[selected]?.focus();
  }

  function removeRoom() {
    if (project.rooms.length < 2 || (selected === 0 && mirrored())) return;
    project.rooms.splice(selected, 1);
    selected = Math.min(selected, project.rooms.length - 1);
    store();
    renderAll();
    const radio = list.querySelectorAll('input')[selected];
    if (radio) radio.focus();
  }

  function moveRoom(by) {
    const to = selected + by;
    if (to < 0 || to >= project.rooms.length) return;
    if (mirrored() && (selected === 0 || to === 0)) return;  // the form's room stays first
    const rooms = project.rooms;
    [rooms[selected], rooms[to]] = [rooms[to], rooms[selected]];
    selected = to;
    store();
    renderAll();
    const keep = by < 0 ? upButton : downButton;
    (keep.disabled ? list.querySelectorAll('input')[selected] : keep)?.focus();
  }

  function newJob() {
    if (project.rooms.length > 1 && !window.confirm(TEXT.newJobQuestion)) return;
    project = emptyProject();
    drafts = new WeakMap();
    firstOwn = false;
    selected = 0;
    say('', true);
    mirrorFirst();
    store();
    renderAll();
  }

  function say(text, good) {
    fileMessage.textContent = text;
    fileMessage.classList.toggle('job-message-ok', good);
  }

  async function openFile(file) {
    let text;
    try {
      text = await file.text();
    } catch (e) {
      say(fill(TEXT.notOpened, [file.name, 'Файл не прочитан.']), false);
      return;
    }
    const r = engine.job(text, { prices: pricesOf(), buyFrom: buyFromOf() });
    let opened = null;
    if (!r.error) {
      try {
        opened = cleanProject(JSON.parse(text.replace(/^\uFEFF/, '')));
      } catch (e) {
        opened = null;
      }
    }
    if (r.error || !opened || opened.rooms.length === 0) {
      // A bad file changes nothing: the job stays as it was.
      say(fill(TEXT.notOpened, [file.name, r.error || TEXT.noRooms]), false);
      return;
    }
    project = opened;
    drafts = new WeakMap();
    draftsFromFile();
    // The opened rooms are all the job's own, room 1 too, until "Новый объект": the main form
    // keeps its own room, and may show another one.
    firstOwn = true;
    if (options.onFirstRoomOpened && project.rooms[0].shape === 'rectangle') {
      firstOwn = !options.onFirstRoomOpened({ ...project.rooms[0] });
      if (!firstOwn) mirrorFirst();
    }
    selected = 0;
    store();
    renderAll();
    say(fill(TEXT.opened, [project.name || file.name, project.rooms.length]), true);
  }

  function fileStem() {
    const name = project.name.trim().replace(/[\\/:*?"<>|\u0000-\u001f]/g, '_');
    return name || 'объект';
  }

  nameInput.addEventListener('input', () => {
    project.name = nameInput.value;
    changed(false);
  });
  newButton.addEventListener('click', newJob);
  openButton.addEventListener('click', () => fileInput.click());
  fileInput.addEventListener('change', () => {
    const file = fileInput.files && fileInput.files[0];
    if (file) openFile(file).finally(() => { fileInput.value = ''; });
  });
  saveButton.addEventListener('click', () => {
    keepTemplates();
    download(`${fileStem()}.ceilcalc.json`, projectText(project), 'application/json');
  });
  addButton.addEventListener('click', addRoom);
  copyButton.addEventListener('click', copyRoom);
  removeButton.addEventListener('click', removeRoom);
  upButton.addEventListener('click', () => moveRoom(-1));
  downButton.addEventListener('click', () => moveRoom(1));
  csvButton.addEventListener('click', () => {
    if (computed.result) download(`${fileStem()}.csv`, computed.result.csv, 'text/csv;charset=utf-8');
  });
  jsonButton.addEventListener('click', () => {
    if (computed.result) {
      download(`${fileStem()}.json`, JSON.stringify(computed.result.json, null, 2) + '\n', 'application/json');
    }
  });

  // The job's estimate into the print view for this print only: the form's one-room view and
  // the page's title come back when the print is done.
  printButton.addEventListener('click', () => {
    if (!computed.result) return;
    // A job of the form's room alone prints as "Печать сметы" prints it.
    if (project.rooms.length === 1 && !project.name.trim() && mirrored()) {
      window.print();
      return;
    }
    const print = engine.jobPrint(computed.text, { prices: pricesOf(), buyFrom: buyFromOf() });
    if (print.error) return;
    renderJobPrintView(document.getElementById('job-print-view'), print);
    const title = document.title;
    document.title = print.title;
    document.body.classList.add('print-job');
    window.addEventListener('afterprint', () => {
      document.body.classList.remove('print-job');
      document.title = title;
    }, { once: true });
    window.print();
  });

  // A price or the choice to buy by changed: the same rooms bought again (room 1 stays the
  // last press's).
  document.addEventListener(PRICES_EVENT, () => {
    clearTimeout(timer);
    timer = setTimeout(recompute, 0);
  });

  load();
  // A fresh form (nothing typed yet) leaves the kept room 1 as it was until the first press: a
  // reload keeps the whole job.
  const form = firstRoomOf();
  if (form && (textOf(form.length) || textOf(form.width))) mirrorFirst();
  store();
  renderAll();

  return {
    refresh() {
      clearTimeout(timer);
      mirrorFirst();
      store();
      compute();
      updateListLabels();
      // Room 1's texts as the form now has them, unless its name is being typed.
      if (selected === 0 && !editorBody.contains(document.activeElement)) renderEditor();
      renderPreview();
      renderTotals();
    },
  };
}
