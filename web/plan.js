// The plan section: the layout's settings as the plan window offers them, the sheet layer, and
// a viewer of the engine's plan SVG (zoom and pan through its viewBox, the parts described under
// the pointer). The SVG itself is never rewritten: a hall's plan is big enough as it is.

// The legend's names of the parts, by the class of their group in the SVG; the SVG's own legend
// overrides them where it names a part otherwise (an outline's start corner).
const PART_NAMES = {
  sheet: 'Лист гипсокартонный',
  guide: 'Профиль ПН 28x27 по стенам',
  main: 'Профиль ПП 60x27 основной',
  insert: 'Вставка ПП 60x27 несущего ряда',
  connector: 'Соединитель одноуровневый',
  hanger: 'Подвес',
  joint: 'Удлинитель',
  cut: 'Линия реза листа',
  room: 'Контур помещения',
  dowel: 'Дюбель-гвоздь',
  origin: 'Угол отсчёта',
};

// What is looked for under the pointer first: the small markers over the lines they sit on, the
// lines over the sheets (the plan window's order).
const MARKER_ORDER = ['joint', 'hanger', 'connector', 'dowel', 'origin'];
const LINE_ORDER = ['main', 'insert', 'guide', 'cut'];

const ZOOM_STEP = 1.25;       // one wheel notch, one key press: as the plan window
const MAX_PX_PER_MM = 2;      // zoomed in no further than the window goes…
const MIN_ZOOM_LIMIT = 4;     // …but always a little, for a hall's fine marks
const MAX_ZOOM_LIMIT = 64;
const HIT_PX = 6;             // how near the pointer must be, screen pixels
const TAP_PX = 5;             // a press that moved less is a tap, not a drag

const STALE_TEXT = 'Устарело: данные изменены после расчёта, нажмите «Расчёт!»';
const EMPTY_TEXT = 'Нажмите «Расчёт!»';
const BROKEN_TEXT = 'План не удалось прочитать.';

const HANGER = { min: 300, max: 1200, step: 50, none: 'по ячейке' };
const DROP = { min: 0, max: 1500, step: 50, none: 'не задано' };

function el(tag, attrs = {}, ...children) {
  const node = document.createElement(tag);
  for (const [name, value] of Object.entries(attrs)) {
    if (value === false || value == null) continue;
    if (name === 'text') node.textContent = value;
    else node.setAttribute(name, value === true ? '' : String(value));
  }
  node.append(...children);
  return node;
}

function num(node, name) {
  const v = parseFloat(node.getAttribute(name));
  return Number.isFinite(v) ? v : 0;
}

// ---- reading the plan's SVG -------------------------------------------------------------------

// The room's box (SVG units), its scale (units per mm), the parts to hit, the names, the title.
export function indexPlan(svg) {
  const kids = [...svg.children];
  const names = { ...PART_NAMES };
  // Markers and lines by their part, in the order they are looked for.
  const index = { room: null, unitsPerMm: 0, markers: {}, lines: {}, labels: [], areas: [], names, title: [] };
  const marker = (m) => (index.markers[m.c] ||= []).push(m);

  // The title: the texts before the first group, the bold heading first.
  for (const node of kids) {
    if (node.localName === 'g') break;
    if (node.localName === 'text') index.title.push({ text: node.textContent, bold: node.getAttribute('font-weight') === 'bold' });
  }

  // The room's outline is the room group drawn in the room's own grey; dimension lines are black.
  const outline = kids.find((n) => n.localName === 'g' && n.getAttribute('class') === 'room' &&
                                   n.getAttribute('stroke') === '#404040');
  let box = null;
  const grow = (x, y) => {
    if (!box) box = { x0: x, y0: y, x1: x, y1: y };
    else box = { x0: Math.min(box.x0, x), y0: Math.min(box.y0, y), x1: Math.max(box.x1, x), y1: Math.max(box.y1, y) };
  };
  if (outline) {
    for (const shape of outline.children) {
      if (shape.localName === 'rect') {
        grow(num(shape, 'x'), num(shape, 'y'));
        grow(num(shape, 'x') + num(shape, 'width'), num(shape, 'y') + num(shape, 'height'));
      } else if (shape.localName === 'polygon') {
        for (const [x, y] of points(shape)) grow(x, y);
      } else if (shape.localName === 'line') {
        grow(num(shape, 'x1'), num(shape, 'y1'));
        grow(num(shape, 'x2'), num(shape, 'y2'));
      }
    }
  }
  if (!box) {
    for (const g of kids) {
      const c = g.getAttribute('class');
      if (g.localName !== 'g' || (c !== 'guide' && c !== 'main')) continue;
      for (const l of g.children) {
        if (l.localName !== 'line') continue;
        grow(num(l, 'x1'), num(l, 'y1'));
        grow(num(l, 'x2'), num(l, 'y2'));
      }
    }
  }
  index.room = box;

  // The scale bar: "Масштаб", four blocks, "0" and the bar's length ("1 м", "500 мм").
  const label = kids.findIndex((n) => n.localName === 'text' && n.textContent === 'Масштаб');
  if (label >= 0) {
    let left = Infinity, right = -Infinity, texts = 0, end = '';
    for (let i = label + 1; i < kids.length && texts < 2; ++i) {
      const n = kids[i];
      if (n.localName === 'text') {
        ++texts;
        end = n.textContent;
      } else if (n.localName === 'g') {
        for (const r of n.children) {
          if (r.localName !== 'rect') continue;
          left = Math.min(left, num(r, 'x'));
          right = Math.max(right, num(r, 'x') + num(r, 'width'));
        }
      }
    }
    const m = /^\s*(\d+(?:[.,]\d+)?)\s*(мм|м)\s*$/.exec(end);
    if (m && right > left) {
      const mm = parseFloat(m[1].replace(',', '.')) * (m[2] === 'м' ? 1000 : 1);
      if (mm > 0) index.unitsPerMm = (right - left) / mm;
    }
  }

  // The parts inside the room (the legend and the dimensions lie outside it).
  const margin = 8;
  const inside = (x, y) => !box || (x >= box.x0 - margin && x <= box.x1 + margin && y >= box.y0 - margin && y <= box.y1 + margin);
  for (let i = 0; i < kids.length; ++i) {
    const g = kids[i];
    const c = g.getAttribute('class');
    if (!c) continue;
    if (g.localName === 'text') {
      // The legend's words for the part, where the SVG has them.
      if (c !== 'room' && !inside(num(g, 'x'), num(g, 'y')) && !g.hasAttribute('transform')) names[c] = g.textContent;
      continue;
    }
    if (g.localName !== 'g' || c === 'room') continue;
    const next = kids[i + 1];
    const labelled = g.getAttribute('stroke') === 'none' && next && next.localName === 'text' && next.getAttribute('class') === c;
    for (const s of g.children) {
      switch (s.localName) {
        case 'line': {
          const x1 = num(s, 'x1'), y1 = num(s, 'y1'), x2 = num(s, 'x2'), y2 = num(s, 'y2');
          if (!inside((x1 + x2) / 2, (y1 + y2) / 2)) break;
          if (c === 'joint') marker({ c, x: (x1 + x2) / 2, y: (y1 + y2) / 2, r: Math.hypot(x2 - x1, y2 - y1) / 2 });
          else if (c === 'dowel') marker({ c, x: x1, y: y1, r: Math.hypot(x2 - x1, y2 - y1) });
          else (index.lines[c] ||= []).push({ c, x1, y1, x2, y2 });
          break;
        }
        case 'rect': {
          const x = num(s, 'x'), y = num(s, 'y'), w = num(s, 'width'), h = num(s, 'height');
          if (!inside(x + w / 2, y + h / 2)) break;
          if (labelled) index.labels.push({ c, x0: x, y0: y, x1: x + w, y1: y + h, text: next.textContent });
          else if (c === 'sheet') index.areas.push({ c, x0: x, y0: y, x1: x + w, y1: y + h });
          else marker({ c, x: x + w / 2, y: y + h / 2, r: Math.max(w, h) / 2 });
          break;
        }
        case 'circle':
          if (inside(num(s, 'cx'), num(s, 'cy'))) marker({ c, x: num(s, 'cx'), y: num(s, 'cy'), r: num(s, 'r') });
          break;
        case 'polygon': {
          const p = points(s);
          if (!p.length) break;
          const xs = p.map((q) => q[0]), ys = p.map((q) => q[1]);
          const cx = (Math.min(...xs) + Math.max(...xs)) / 2, cy = (Math.min(...ys) + Math.max(...ys)) / 2;
          if (!inside(cx, cy)) break;
          if (c === 'sheet') index.areas.push({ c, polygon: p, x0: Math.min(...xs), y0: Math.min(...ys), x1: Math.max(...xs), y1: Math.max(...ys) });
          else marker({ c, x: cx, y: cy, r: Math.max(Math.max(...xs) - Math.min(...xs), Math.max(...ys) - Math.min(...ys)) / 2 });
          break;
        }
        default:
      }
    }
  }
  return index;
}

function points(polygon) {
  const out = [];
  for (const pair of (polygon.getAttribute('points') || '').trim().split(/\s+/)) {
    const [x, y] = pair.split(',').map(Number);
    if (Number.isFinite(x) && Number.isFinite(y)) out.push([x, y]);
  }
  return out;
}

function insidePolygon(p, x, y) {
  let inside = false;
  for (let i = 0, j = p.length - 1; i < p.length; j = i++) {
    const [xi, yi] = p[i], [xj, yj] = p[j];
    if ((yi > y) !== (yj > y) && x < ((xj - xi) * (y - yi)) / (yj - yi) + xi) inside = !inside;
  }
  return inside;
}

function segmentDistance(l, x, y) {
  const dx = l.x2 - l.x1, dy = l.y2 - l.y1;
  const len2 = dx * dx + dy * dy;
  const t = len2 ? Math.max(0, Math.min(1, ((x - l.x1) * dx + (y - l.y1) * dy) / len2)) : 0;
  return Math.hypot(x - (l.x1 + t * dx), y - (l.y1 + t * dy));
}

// The part at (x, y) in SVG units within tolerance units, or null.
export function hitPlan(index, x, y, tolerance) {
  for (const c of MARKER_ORDER) {
    let best = null, bestD = Infinity;
    for (const m of index.markers[c] || []) {
      const d = Math.hypot(x - m.x, y - m.y);
      if (d <= tolerance + m.r && d < bestD) { best = m; bestD = d; }
    }
    if (best) return { kind: 'marker', ...best };
  }
  for (const l of index.labels) {
    if (x >= l.x0 && x <= l.x1 && y >= l.y0 && y <= l.y1) return { kind: 'label', ...l };
  }
  for (const c of LINE_ORDER) {
    let best = null, bestD = Infinity;
    for (const l of index.lines[c] || []) {
      const d = segmentDistance(l, x, y);
      if (d <= tolerance && d < bestD) { best = l; bestD = d; }
    }
    if (best) return { kind: 'line', ...best };
  }
  for (const a of index.areas) {
    if (x < a.x0 || x > a.x1 || y < a.y0 || y > a.y1) continue;
    if (!a.polygon || insidePolygon(a.polygon, x, y)) return { kind: 'area', ...a };
  }
  return null;
}

// Millimetres as far as the drawing's rounding (a hundredth of a unit) lets them be told.
function step(index) {
  const uncertainty = 0.01 / index.unitsPerMm;
  return uncertainty <= 0.5 ? 1 : uncertainty <= 5 ? 10 : 100;
}

function metres(mm) {
  return String(Number((mm / 1000).toFixed(3)));
}

// One line about a part: its name, and its length or place where the drawing tells them.
export function describePart(index, hit) {
  if (!hit) return '';
  const name = index.names[hit.c] || PART_NAMES[hit.c] || '';
  if (hit.kind === 'label') return `${name} ${hit.text}`;
  if (!index.unitsPerMm || !index.room) return name;
  const s = step(index);
  const about = s > 1 ? '≈ ' : '';
  const round = (v) => Math.round(v / s) * s;
  if (hit.kind === 'line') {
    const mm = round(Math.hypot(hit.x2 - hit.x1, hit.y2 - hit.y1) / index.unitsPerMm);
    return `${name}: ${about}${mm} мм`;
  }
  if (hit.kind === 'marker' && hit.c !== 'origin') {
    const x = round((hit.x - index.room.x0) / index.unitsPerMm);
    const y = round((hit.y - index.room.y0) / index.unitsPerMm);
    return `${name}: ${about}x = ${metres(x)} м, y = ${metres(y)} м`;
  }
  return name;
}

// ---- the section ------------------------------------------------------------------------------

export function createPlanSection(container, { onChange } = {}) {
  const changed = () => { if (onChange) onChange(); };

  // The settings, as the plan window's form has them.
  const mains = el('select', { id: 'plan-mains', 'aria-describedby': 'plan-mains-hint',
                               title: '«авто» — направление, где меньше всего хлыстов, затем стыков, затем подвесов' },
    el('option', { value: 'auto', text: 'авто' }),
    el('option', { value: 'length', text: 'вдоль длины' }),
    el('option', { value: 'width', text: 'вдоль ширины' }));
  const bar = el('select', { id: 'plan-bar' },
    el('option', { value: '3000', text: '3000 мм' }),
    el('option', { value: '4000', text: '4000 мм' }));
  const hanger = numberField('plan-hanger', HANGER, 'Пусто — по ячейке каркаса; стрелки вверх и вниз — шаг 50 мм');
  const drop = numberField('plan-drop', DROP,
    'Для пружинных подвесов с тягой (расстояние больше 120 мм): по нему подбирается длина тяги. Пусто — не задано');
  drop.input.disabled = true;
  const sheets = el('input', { type: 'checkbox', id: 'plan-sheets', checked: true, 'aria-describedby': 'plan-sheets-hint',
                               title: 'Показывать листы и линии реза' });

  const field = (id, text, control, ...more) =>
    el('div', { class: 'plan-field' }, el('label', { for: id, text }), control, ...more);
  const settings = el('div', { class: 'plan-settings', role: 'group', 'aria-label': 'Настройки раскладки' },
    field('plan-mains', 'Профили ПП:', mains,
          el('span', { id: 'plan-mains-hint', class: 'plan-sr', text: '«авто» — направление, где меньше всего хлыстов, затем стыков, затем подвесов' })),
    field('plan-bar', 'Длина профиля:', bar),
    field('plan-hanger', 'Шаг подвесов не более, мм:', hanger.input, hanger.hint, hanger.reason),
    field('plan-drop', 'От базового потолка до каркаса, мм:', drop.input, drop.hint, drop.reason),
    el('div', { class: 'plan-field plan-check' }, sheets, el('label', { for: 'plan-sheets', text: 'Листы' }),
       el('span', { id: 'plan-sheets-hint', class: 'plan-sr', text: 'Показывать листы и линии реза' })));

  // The viewer: buttons, the plan, its stale note, its tooltip and its status line.
  const button = (text, label, title) => el('button', { type: 'button', class: 'plan-zoom', 'aria-label': label, title, 'aria-controls': 'plan', text });
  const zoomIn = button('+', 'Увеличить план', 'Увеличить (+)');
  const zoomOut = button('−', 'Уменьшить план', 'Уменьшить (−)');
  const fitButton = button('Вписать', 'Вписать план целиком', 'Весь план (0)');
  const tools = el('div', { class: 'plan-tools', role: 'group', 'aria-label': 'Масштаб плана' }, zoomIn, zoomOut, fitButton);

  const plan = container.querySelector('#plan') || el('div', { id: 'plan' });
  plan.classList.add('plan-view');
  plan.setAttribute('tabindex', '0');
  plan.setAttribute('role', 'img');
  plan.setAttribute('aria-label', 'План каркаса');
  plan.setAttribute('aria-describedby', 'plan-keys');
  const staleNote = el('p', { id: 'plan-stale', class: 'plan-stale-note', hidden: true, text: STALE_TEXT });
  const tip = el('div', { class: 'plan-tip', 'aria-hidden': 'true', hidden: true });
  const cross = el('div', { class: 'plan-cross', 'aria-hidden': 'true', hidden: true });
  const frame = el('div', { class: 'plan-frame' }, plan, cross, tip, staleNote);
  const message = el('p', { class: 'plan-message', text: EMPTY_TEXT });
  const keys = el('p', { id: 'plan-keys', class: 'plan-sr',
    text: 'Колесо мыши, «+» и «−» — масштаб, перетаскивание или стрелки — сдвиг, «0» — весь план. ' +
          'Описание детали под указателем или в перекрестье появляется под планом.' });
  const status = el('p', { id: 'plan-status', class: 'plan-status', 'aria-live': 'polite' });
  const viewer = el('div', { class: 'plan-viewer' }, tools, frame, message, keys, status);

  const heading = container.querySelector('h2') ? null : el('h2', { class: 'plan-heading', text: 'План каркаса' });
  container.append(...[heading, settings, viewer].filter(Boolean));
  plan.hidden = true;
  tools.hidden = true;

  mains.addEventListener('change', changed);
  bar.addEventListener('change', changed);
  sheets.addEventListener('change', changed);
  hanger.onChosen = changed;
  drop.onChosen = changed;

  // ---- the view ----
  let svg = null, svgText = null, index = null;
  let base = null, view = null, fitted = true;

  const apply = () => {
    if (svg && view) svg.setAttribute('viewBox', `${view.x} ${view.y} ${view.w} ${view.h}`);
  };
  const fit = () => {
    if (!base) return;
    view = { ...base };
    fitted = true;
    apply();
  };
  // Screen pixels per SVG unit at the view, the plan fitted or not.
  const pixelsPerUnit = (v = view) => {
    const r = plan.getBoundingClientRect();
    if (!v || !r.width || !r.height) return 1;
    return Math.min(r.width / v.w, r.height / v.h);
  };
  const maxZoom = () => {
    if (!index || !index.unitsPerMm) return MAX_ZOOM_LIMIT;
    const z = MAX_PX_PER_MM / (pixelsPerUnit(base) * index.unitsPerMm);
    return Math.max(MIN_ZOOM_LIMIT, Math.min(MAX_ZOOM_LIMIT, z));
  };
  const keepInSight = () => {
    // At least a tenth of the view keeps some of the plan.
    view.x = Math.min(Math.max(view.x, base.x - view.w * 0.9), base.x + base.w - view.w * 0.1);
    view.y = Math.min(Math.max(view.y, base.y - view.h * 0.9), base.y + base.h - view.h * 0.1);
  };
  const toSvg = (clientX, clientY) => {
    const m = svg && svg.getScreenCTM();
    if (!m) return null;
    return new DOMPoint(clientX, clientY).matrixTransform(m.inverse());
  };
  const centre = () => ({ x: view.x + view.w / 2, y: view.y + view.h / 2 });
  const zoomAt = (factor, p) => {
    if (!view || !p) return;
    const now = base.w / view.w;
    const next = Math.min(Math.max(now * factor, 0.5), maxZoom());
    const f = next / now;
    if (Math.abs(f - 1) < 1e-9) return;
    view = { x: p.x - (p.x - view.x) / f, y: p.y - (p.y - view.y) / f, w: view.w / f, h: view.h / f };
    fitted = false;
    keepInSight();
    apply();
  };
  const panBy = (dxPx, dyPx) => {
    if (!view) return;
    const k = 1 / pixelsPerUnit();
    view.x -= dxPx * k;
    view.y -= dyPx * k;
    fitted = false;
    keepInSight();
    apply();
  };

  // ---- descriptions ----
  let said = '';
  const say = (text) => {
    if (text === said) return;
    said = text;
    status.textContent = text;
  };
  const describeAt = (p) => (index && p ? describePart(index, hitPlan(index, p.x, p.y, HIT_PX / pixelsPerUnit())) : '');
  const showTip = (text, clientX, clientY) => {
    if (!text) { tip.hidden = true; return; }
    tip.textContent = text;
    tip.hidden = false;
    const r = frame.getBoundingClientRect();
    const w = tip.offsetWidth, h = tip.offsetHeight;
    let left = clientX - r.left + 14, top = clientY - r.top + 16;
    if (left + w > r.width) left = Math.max(0, clientX - r.left - w - 10);
    if (top + h > r.height) top = Math.max(0, clientY - r.top - h - 10);
    tip.style.left = `${left}px`;
    tip.style.top = `${top}px`;
  };
  const describePointer = (clientX, clientY) => {
    const text = describeAt(toSvg(clientX, clientY));
    showTip(text, clientX, clientY);
    if (text) say(text);
  };
  // The keyboard's probe: the part in the crosshair at the view's centre.
  const probe = () => {
    if (!view) return;
    cross.hidden = false;
    tip.hidden = true;
    say(describeAt(centre()) || 'В перекрестье нет детали');
  };

  zoomIn.addEventListener('click', () => zoomAt(ZOOM_STEP, view && centre()));
  zoomOut.addEventListener('click', () => zoomAt(1 / ZOOM_STEP, view && centre()));
  fitButton.addEventListener('click', fit);

  plan.addEventListener('keydown', (e) => {
    if (!svg || e.altKey || e.ctrlKey || e.metaKey) return;
    const by = e.shiftKey ? 0.5 : 0.1;
    switch (e.key) {
      case '+': case '=': zoomAt(ZOOM_STEP, centre()); break;
      case '-': case '_': case '−': zoomAt(1 / ZOOM_STEP, centre()); break;
      case '0': case 'Home': fit(); break;
      case 'ArrowLeft': panBy(plan.clientWidth * by, 0); break;
      case 'ArrowRight': panBy(-plan.clientWidth * by, 0); break;
      case 'ArrowUp': panBy(0, plan.clientHeight * by); break;
      case 'ArrowDown': panBy(0, -plan.clientHeight * by); break;
      default: return;
    }
    e.preventDefault();
    probe();
  });
  plan.addEventListener('blur', () => { cross.hidden = true; });

  plan.addEventListener('wheel', (e) => {
    if (!svg) return;
    e.preventDefault();
    const lines = e.deltaMode === 1 ? 33 : e.deltaMode === 2 ? 400 : 1;
    zoomAt(ZOOM_STEP ** (-(e.deltaY * lines) / 100), toSvg(e.clientX, e.clientY));
  }, { passive: false });

  // Pointers: one drags, two pinch; a press that does not move is a tap that describes.
  const pointers = new Map();
  let gesture = null, hover = null;
  const pinchOf = () => {
    const [a, b] = [...pointers.values()];
    return { kind: 'pinch', distance: Math.hypot(a.x - b.x, a.y - b.y), mid: { x: (a.x + b.x) / 2, y: (a.y + b.y) / 2 } };
  };
  plan.addEventListener('pointerdown', (e) => {
    if (!svg || (e.pointerType === 'mouse' && e.button !== 0)) return;
    plan.setPointerCapture(e.pointerId);
    pointers.set(e.pointerId, { x: e.clientX, y: e.clientY });
    cross.hidden = true;
    if (pointers.size === 1) gesture = { kind: 'drag', x: e.clientX, y: e.clientY, moved: false };
    else if (pointers.size === 2) gesture = pinchOf();
  });
  plan.addEventListener('pointermove', (e) => {
    const before = pointers.get(e.pointerId);
    if (!before) {
      // Hover, at most once a frame: a hall has thousands of parts to look through.
      if (e.pointerType === 'mouse' && svg) {
        const first = !hover;
        hover = { x: e.clientX, y: e.clientY };
        if (first) requestAnimationFrame(() => {
          if (hover && svg && !pointers.size) describePointer(hover.x, hover.y);
          hover = null;
        });
      }
      return;
    }
    pointers.set(e.pointerId, { x: e.clientX, y: e.clientY });
    if (gesture && gesture.kind === 'drag') {
      if (!gesture.moved && Math.hypot(e.clientX - gesture.x, e.clientY - gesture.y) > TAP_PX) {
        gesture.moved = true;
        plan.classList.add('is-dragging');
        tip.hidden = true;
      }
      if (gesture.moved) panBy(e.clientX - before.x, e.clientY - before.y);
    } else if (gesture && gesture.kind === 'pinch' && pointers.size === 2) {
      const now = pinchOf();
      if (gesture.distance > 0) zoomAt(now.distance / gesture.distance, toSvg(now.mid.x, now.mid.y));
      panBy(now.mid.x - gesture.mid.x, now.mid.y - gesture.mid.y);
      gesture = now;
    }
  });
  const release = (e) => {
    if (!pointers.has(e.pointerId)) return;
    pointers.delete(e.pointerId);
    const tap = gesture && gesture.kind === 'drag' && !gesture.moved && e.type === 'pointerup';
    if (tap) describePointer(e.clientX, e.clientY);
    if (pointers.size === 1) {
      const [p] = pointers.values();
      gesture = { kind: 'drag', x: p.x, y: p.y, moved: true };  // the rest of a pinch drags on
    } else if (pointers.size === 0) {
      gesture = null;
      plan.classList.remove('is-dragging');
    }
  };
  plan.addEventListener('pointerup', release);
  plan.addEventListener('pointercancel', release);
  plan.addEventListener('pointerleave', (e) => {
    if (e.pointerType !== 'mouse' || pointers.size) return;
    hover = null;
    tip.hidden = true;
  });

  // ---- showing a plan ----
  const clear = () => {
    svg = null;
    svgText = null;
    index = null;
    base = view = null;
    plan.replaceChildren();
    tip.hidden = true;
    cross.hidden = true;
    say('');
  };
  const load = (text) => {
    const doc = new DOMParser().parseFromString(text, 'image/svg+xml');
    const root = doc.documentElement;
    if (!root || root.localName !== 'svg' || doc.getElementsByTagName('parsererror').length) return false;
    const next = document.importNode(root, true);
    // The page sizes it; the viewer's label names it (an SVG <title> would be a second tooltip).
    next.removeAttribute('width');
    next.removeAttribute('height');
    next.setAttribute('preserveAspectRatio', 'xMidYMid meet');
    next.setAttribute('aria-hidden', 'true');
    next.setAttribute('focusable', 'false');
    for (const t of [...next.children]) if (t.localName === 'title') t.remove();
    const vb = (next.getAttribute('viewBox') || '').trim().split(/[\s,]+/).map(Number);
    const nextBase = vb.length === 4 && vb.every(Number.isFinite) && vb[2] > 0 && vb[3] > 0
      ? { x: vb[0], y: vb[1], w: vb[2], h: vb[3] } : null;
    if (!nextBase) return false;
    // Another plan of the same size keeps a zoomed view (the same room, other settings).
    const keep = !fitted && base && view && base.w === nextBase.w && base.h === nextBase.h;
    plan.replaceChildren(next);
    plan.style.setProperty('--plan-aspect', `${nextBase.w} / ${nextBase.h}`);
    svg = next;
    svgText = text;
    base = nextBase;
    if (!keep) view = { ...base };
    index = indexPlan(svg);
    apply();
    tip.hidden = true;
    say('');
    describeSettings();
    return true;
  };

  // What the plan's title says of the layout in force: the label of the viewer, the auto
  // direction, the cell's hanger spacing and whether the hangers are spring ones.
  const describeSettings = () => {
    const heading = index.title.filter((t) => t.bold).map((t) => t.text).join(' ');
    const rest = index.title.filter((t) => !t.bold).map((t) => t.text).join(' ');
    plan.setAttribute('aria-label', [heading || 'План каркаса', rest].filter(Boolean).join('. '));
    const direction = /Профили ПП (вдоль длины|вдоль ширины)/.exec(rest);
    if (direction && mains.value === 'auto') mains.options[0].textContent = `авто (${direction[1]})`;
    // "подвесы прямые не реже 900 мм", "подвесы с тягой 1000 мм не реже 900 мм".
    const hangers = /подвесы (прямые|с тягой)(?: \d+ мм)? не реже (\d+) мм/.exec(rest);
    if (hangers) {
      hanger.inForce(Number(hangers[2]));
      drop.input.disabled = hangers[1] !== 'с тягой';
    }
  };

  const setStale = (stale) => {
    frame.classList.toggle('is-stale', stale);
    staleNote.hidden = !stale;
    plan.setAttribute('aria-describedby', stale ? 'plan-stale plan-keys' : 'plan-keys');
  };

  return {
    settings() {
      const m = mains.value;
      return { mains: m === 'length' || m === 'width' ? m : 'auto', bar: Number(bar.value) === 4000 ? 4000 : 3000,
               hanger: hanger.value(), drop: drop.value() };
    },
    sheets() {
      return sheets.checked;
    },
    show(text, refusal, stale) {
      let shown = false;
      if (refusal) {
        clear();
        message.textContent = refusal;
        drop.input.disabled = true;
      } else if (!text) {
        clear();
        message.textContent = EMPTY_TEXT;
      } else if (text === svgText || load(text)) {
        shown = true;
      } else {
        clear();
        message.textContent = BROKEN_TEXT;
      }
      plan.hidden = !shown;
      tools.hidden = !shown;
      message.hidden = shown;
      // Out of date: the note stands over the greyed plan, or over the last refusal.
      setStale(Boolean(stale));
      staleNote.classList.toggle('plan-stale-alone', !shown);
    },
  };
}

// A whole-millimetre field as the plan window's checked spin box: the value counts when typing
// ends; a text it cannot take is refused with its reason and the last value kept.
function numberField(id, range, hintText) {
  const hint = el('span', { id: `${id}-hint`, class: 'plan-sr', text: hintText });
  const reason = el('p', { id: `${id}-reason`, class: 'plan-reason', 'aria-live': 'polite', hidden: true });
  const input = el('input', { id, type: 'text', inputmode: 'numeric', autocomplete: 'off', spellcheck: 'false',
                              placeholder: range.none, 'aria-describedby': `${id}-hint ${id}-reason`, title: hintText });
  let value = 0, shown = 0;
  const field = {
    input, hint, reason, onChosen: null,
    value: () => value,
    // The value the layout took where none is given (the cell's spacing).
    inForce(v) {
      shown = v;
      input.placeholder = value ? range.none : `${v} (${range.none})`;
    },
  };
  const kept = () => (value ? `${value} мм` : shown ? `${shown} мм (${range.none})` : range.none);
  const setReason = (text) => {
    reason.textContent = text;
    reason.hidden = !text;
    input.setAttribute('aria-invalid', text ? 'true' : 'false');
  };
  const choose = (v) => {
    setReason('');
    input.value = v ? String(v) : '';
    if (v === value) return;
    value = v;
    input.placeholder = value || !shown ? range.none : `${shown} (${range.none})`;
    if (field.onChosen) field.onChosen(v);
  };
  const commit = () => {
    const text = input.value.trim();
    if (text === '') return choose(0);
    const v = /^\d{1,9}$/.test(text) ? Number(text) : null;
    if (v !== null && v >= range.min && v <= range.max && (v > 0 || range.min === 0)) return choose(v);
    const why = v === null ? `«${text}» — не число` : `${v} мм — вне пределов ${range.min}–${range.max} мм`;
    setReason(`${why}; оставлено ${kept()}.`);
    input.value = value ? String(value) : '';
    return undefined;
  };
  input.addEventListener('change', commit);
  input.addEventListener('keydown', (e) => {
    // Enter ends the typing as leaving the field does (the browser sends "change" for both).
    if (e.key !== 'ArrowUp' && e.key !== 'ArrowDown') return;
    e.preventDefault();
    const from = value || shown || (e.key === 'ArrowUp' ? range.min : range.max);
    const next = from + (e.key === 'ArrowUp' ? range.step : -range.step);
    choose(Math.min(range.max, Math.max(range.min === 0 ? 0 : range.min, next)));
  });
  return field;
}
