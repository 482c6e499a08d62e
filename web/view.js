// The view: where the plane lies on the canvas, and the drawing of a scene
// the core module built. Sizes follow the desktop screen: the logical unit is
// 1/128 of a plane unit, points have a radius of 4 units (8 pending), pens are
// 2 units wide, letters sit in a 14-unit cell below and left of their point.

const UNITS_PER_PLANE_UNIT = 128;
const PEN = 2;
const POINT_RADIUS = 4;
const PENDING_POINT_RADIUS = 8;
const LABEL_LEFT = -28;
const LABEL_RIGHT = 8;
const LABEL_TOP = -2;
const LABEL_CELL = 14;

// The screen's colours on black, used for whatever the module's palette
// leaves out.
const SCREEN_PALETTE = {
  background: '#000000',
  point: ['#ff0000', '#ffff00', '#c3c300', '#6e2828'],
  line: ['#00ff00', '#00c3c3', '#007f7f', '#286e28'],
  circle: ['#0000ff', '#c33f7f', '#7f007f', '#3c3c8c'],
  givenFill: '#ffff00',
  pointFill: '#ffff00',
  pendingFill: '#000000',
  letter: '#ffff00',
  letterBox: true,
  letterBoxColour: '#000000',
};

const COLOUR = /^#[0-9a-fA-F]{6}$/;

function colourOr(value, fallback) {
  return typeof value === 'string' && COLOUR.test(value) ? value : fallback;
}

// The module's palette, checked field by field: only "#rrggbb" strings are
// taken, so nothing else ever reaches the canvas as a style.
export function paletteFrom(json) {
  const p = json && typeof json === 'object' ? json : {};
  const roles = (key) => SCREEN_PALETTE[key].map((c, i) => colourOr(Array.isArray(p[key]) ? p[key][i] : undefined, c));
  return {
    background: colourOr(p.background, SCREEN_PALETTE.background),
    point: roles('point'),
    line: roles('line'),
    circle: roles('circle'),
    givenFill: colourOr(p.givenFill, SCREEN_PALETTE.givenFill),
    pointFill: colourOr(p.pointFill, SCREEN_PALETTE.pointFill),
    pendingFill: colourOr(p.pendingFill, SCREEN_PALETTE.pendingFill),
    letter: colourOr(p.letter, SCREEN_PALETTE.letter),
    letterBox: typeof p.letterBox === 'boolean' ? p.letterBox : SCREEN_PALETTE.letterBox,
    letterBoxColour: colourOr(p.letterBoxColour, SCREEN_PALETTE.letterBoxColour),
  };
}

// Where the plane lies: `scale` CSS pixels per plane unit, the plane point
// (cx, cy) at the middle of the canvas, plane y up.
export class Mapping {
  constructor() {
    this.width = 1;
    this.height = 1;
    this.scale = 200;
    this.cx = 0.5;
    this.cy = 0;
  }

  resize(width, height) {
    this.width = Math.max(1, width);
    this.height = Math.max(1, height);
  }

  side() {
    return Math.min(this.width, this.height);
  }

  // As the window starts: AB about a quarter of the shorter side, the
  // letters between 15 and 28 pixels high, and the circle about A through B
  // still across a small view; the middle of AB in the middle.
  home() {
    const side = this.side();
    const unitPixels = Math.min(Math.min(Math.max(side / 4 / UNITS_PER_PLANE_UNIT, 1.1), 2.0),
      side / (2.4 * UNITS_PER_PLANE_UNIT));
    this.scale = unitPixels * UNITS_PER_PLANE_UNIT;
    this.cx = 0.5;
    this.cy = 0;
  }

  // The desktop's zoom range: between 24 and 8000 logical units across the
  // shorter side.
  clampScale(scale) {
    const side = this.side() * UNITS_PER_PLANE_UNIT;
    return Math.min(Math.max(scale, side / 8000), side / 24);
  }

  toScreen(x, y) {
    return [this.width / 2 + (x - this.cx) * this.scale, this.height / 2 - (y - this.cy) * this.scale];
  }

  toPlane(px, py) {
    return [this.cx + (px - this.width / 2) / this.scale, this.cy - (py - this.height / 2) / this.scale];
  }

  // Zooms by `factor`, keeping the plane point under (px, py) where it is.
  zoomAbout(px, py, factor) {
    const [x, y] = this.toPlane(px, py);
    this.scale = this.clampScale(this.scale * factor);
    this.cx = x - (px - this.width / 2) / this.scale;
    this.cy = y + (py - this.height / 2) / this.scale;
  }

  panBy(dx, dy) {
    this.cx -= dx / this.scale;
    this.cy += dy / this.scale;
  }

  // CSS pixels per logical unit.
  unit() {
    return this.scale / UNITS_PER_PLANE_UNIT;
  }
}

// The module's compact scene (sceneFloat32) holds these numbers for each
// item, bottom layer first.
export const FLOATS_PER_ITEM = 11;
const SHAPE = 0;
const ROLE = 1;
const LETTER = 3;
const GIVEN = 4;
export const STEP = 5;
export const AX = 6;
export const AY = 7;
const BX = 8;
const BY = 9;
const R = 10;
const POINT = 0;
const LINE = 1;
const CIRCLE = 2;

// A letter's byte as the window reads it: the letters beyond "Z" in the
// file's code page (Windows-1252).
const CODE_PAGE = new TextDecoder('windows-1252');
const LETTERS = new Map();
function letterText(byte) {
  let text = LETTERS.get(byte);
  if (text === undefined) {
    text = CODE_PAGE.decode(new Uint8Array([byte]));
    LETTERS.set(byte, text);
  }
  return text;
}

function finite(...values) {
  return values.every((v) => typeof v === 'number' && Number.isFinite(v));
}

// The part of the line through (ax, ay) in direction (dx, dy) inside the box,
// as two parameters, or null.
function clipLine(ax, ay, dx, dy, left, top, right, bottom) {
  let t0 = -Infinity;
  let t1 = Infinity;
  const p = [-dx, dx, -dy, dy];
  const q = [ax - left, right - ax, ay - top, bottom - ay];
  for (let i = 0; i < 4; ++i) {
    if (p[i] === 0) {
      if (q[i] < 0) return null;
      continue;
    }
    const t = q[i] / p[i];
    if (p[i] < 0) t0 = Math.max(t0, t);
    else t1 = Math.min(t1, t);
  }
  return t0 <= t1 ? [t0, t1] : null;
}

// Marks are opaque where they paint, so a mark with a later one alike (the
// same shape, colour and letter at the same pixels) never shows: as the
// window does, only the last of each is drawn. A long chain that returns to
// the same places draws a handful of marks instead of all of its steps.
// Marks wholly out of the view are dropped on the way. Keys are numbers
// where the quarter pixels fit (a string costs more than the rest together
// for a long list), strings beyond.
const KEY_BITS = 2 ** 18;
const KEY_MIDDLE = 2 ** 17;
function packed(value) {
  const v = value + KEY_MIDDLE;
  return v >= 0 && v < KEY_BITS ? v : -1;
}

function visibleMarks(floats, count, mapping, margin, labelMargin) {
  const keep = new Uint8Array(count);
  const seen = [new Set(), new Set(), new Set()];
  const w = mapping.width;
  const h = mapping.height;
  const scale = mapping.scale;
  const ox = w / 2 - mapping.cx * scale;
  const oy = h / 2 + mapping.cy * scale;
  const q = (v) => Math.round(v * 4);
  for (let i = count - 1; i >= 0; --i) {
    const k = i * FLOATS_PER_ITEM;
    const ax = floats[k + AX];
    const ay = floats[k + AY];
    if (!Number.isFinite(ax) || !Number.isFinite(ay)) continue;
    const px = ox + ax * scale;
    const py = oy - ay * scale;
    const shape = floats[k + SHAPE];
    const role = floats[k + ROLE] >= 0 && floats[k + ROLE] <= 3 ? floats[k + ROLE] | 0 : 0;
    let key;
    if (shape === LINE) {
      const bx = floats[k + BX];
      const by = floats[k + BY];
      if (!Number.isFinite(bx) || !Number.isFinite(by)) continue;
      const dx = (bx - ax) * scale;
      const dy = (ay - by) * scale;
      if (dx === 0 && dy === 0) continue;
      if (!clipLine(px, py, dx, dy, -margin, -margin, w + margin, h + margin)) continue;
      // The same line through other defining points is drawn alike too:
      // keyed by its direction (modulo a half turn) and its distance from
      // the canvas's corner.
      let angle = Math.atan2(dy, dx);
      if (angle < 0) angle += Math.PI;
      if (angle >= Math.PI) angle -= Math.PI;
      const distance = q(Math.sin(angle) * px - Math.cos(angle) * py);
      const d = packed(distance);
      key = d >= 0 ? (role * 32768 + Math.round(angle * 1e4)) * KEY_BITS + d
        : `${role}|${Math.round(angle * 1e4)}|${distance}`;
    } else if (shape === CIRCLE) {
      const rr = floats[k + R];
      if (!Number.isFinite(rr)) continue;
      const r = rr * scale;
      // Wholly outside the view, or wholly around it: nothing to see.
      const nx = Math.min(Math.max(px, 0), w) - px;
      const ny = Math.min(Math.max(py, 0), h) - py;
      const fx = Math.max(Math.abs(px), Math.abs(w - px));
      const fy = Math.max(Math.abs(py), Math.abs(h - py));
      if (Math.hypot(nx, ny) > r + margin || Math.hypot(fx, fy) < r - margin) continue;
      const x = packed(q(px));
      const y = packed(q(py));
      const qr = q(r);
      key = x >= 0 && y >= 0 && qr < 32768 ? ((role * 32768 + qr) * KEY_BITS + x) * KEY_BITS + y
        : `${role}|${q(px)}|${q(py)}|${qr}`;
    } else if (shape === POINT) {
      if (px < -labelMargin || py < -labelMargin || px > w + labelMargin || py > h + labelMargin) continue;
      const style = (role * 2 + (floats[k + GIVEN] ? 1 : 0)) * 256 + (floats[k + LETTER] & 255);
      const x = packed(q(px));
      const y = packed(q(py));
      key = x >= 0 && y >= 0 ? (style * KEY_BITS + x) * KEY_BITS + y : `${style}|${q(px)}|${q(py)}`;
    } else {
      continue;
    }
    const marks = seen[shape];
    if (!marks.has(key)) {
      marks.add(key);
      keep[i] = 1;
    }
  }
  return keep;
}

// An exercise's segments, under everything: broad and muted.
const SEGMENT_WIDTH = 5;
const SEGMENT_COLOUR = '#786428';

// Fills the canvas with the background and draws an exercise's segments on
// it, onto a context scaled to CSS pixels.
export function paintBackground(ctx, mapping, palette, segments) {
  ctx.fillStyle = palette.background;
  ctx.fillRect(0, 0, mapping.width, mapping.height);
  if (!Array.isArray(segments))
    return;
  ctx.lineCap = 'butt';
  ctx.strokeStyle = SEGMENT_COLOUR;
  ctx.lineWidth = SEGMENT_WIDTH;
  ctx.beginPath();
  for (const segment of segments) {
    if (!Array.isArray(segment) || !finite(...segment.slice(0, 4)))
      continue;
    const [ax, ay] = mapping.toScreen(segment[0], segment[1]);
    const [bx, by] = mapping.toScreen(segment[2], segment[3]);
    ctx.moveTo(ax, ay);
    ctx.lineTo(bx, by);
  }
  ctx.stroke();
}

// Draws the items of a compact scene (sceneFloat32) over what the context
// holds. Items that follow each other with the same shape and colours go
// into one path, so a long construction costs a few strokes, not one each.
export function paintItems(ctx, mapping, floats, palette) {
  const w = mapping.width;
  const h = mapping.height;
  const u = mapping.unit();
  const pen = Math.max(1, PEN * u);
  const margin = 2 * PENDING_POINT_RADIUS * u + pen;
  const labelMargin = margin + (LABEL_RIGHT - LABEL_LEFT) * u;
  const count = Math.floor(floats.length / FLOATS_PER_ITEM);
  const keep = visibleMarks(floats, count, mapping, margin, labelMargin);
  ctx.lineCap = 'butt';
  ctx.lineJoin = 'round';
  ctx.lineWidth = pen;
  // The path being gathered: its style key and how it is finished.
  let batch = '';
  let finish = null;
  const labels = [];
  const flush = () => {
    if (finish)
      finish();
    finish = null;
    batch = '';
    paintLabels(ctx, labels, u, palette);
    labels.length = 0;
  };
  for (let i = 0; i < count; ++i) {
    if (!keep[i])
      continue;
    const k = i * FLOATS_PER_ITEM;
    const role = floats[k + ROLE] >= 0 && floats[k + ROLE] <= 3 ? floats[k + ROLE] | 0 : 0;
    const [px, py] = mapping.toScreen(floats[k + AX], floats[k + AY]);
    const shape = floats[k + SHAPE];
    if (shape === LINE) {
      const [qx, qy] = mapping.toScreen(floats[k + BX], floats[k + BY]);
      const dx = qx - px;
      const dy = qy - py;
      const t = clipLine(px, py, dx, dy, -margin, -margin, w + margin, h + margin);
      if (!t) continue;
      const key = `L${role}`;
      if (key !== batch) {
        flush();
        batch = key;
        ctx.strokeStyle = palette.line[role];
        ctx.beginPath();
        finish = () => ctx.stroke();
      }
      ctx.moveTo(px + dx * t[0], py + dy * t[0]);
      ctx.lineTo(px + dx * t[1], py + dy * t[1]);
    } else if (shape === CIRCLE) {
      const r = floats[k + R] * mapping.scale;
      const key = `C${role}`;
      if (key !== batch) {
        flush();
        batch = key;
        ctx.strokeStyle = palette.circle[role];
        ctx.beginPath();
        finish = () => ctx.stroke();
      }
      ctx.moveTo(px + r, py);
      ctx.arc(px, py, r, 0, 2 * Math.PI);
    } else {
      const fill = role === 1 ? palette.pendingFill : floats[k + GIVEN] ? palette.givenFill : palette.pointFill;
      const key = `P${role}|${fill}`;
      if (key !== batch) {
        flush();
        batch = key;
        ctx.fillStyle = fill;
        ctx.strokeStyle = palette.point[role];
        ctx.beginPath();
        // Letters go over their points.
        finish = () => {
          ctx.fillStyle = fill;
          ctx.strokeStyle = palette.point[role];
          ctx.fill();
          ctx.stroke();
        };
      }
      const r = (role === 1 ? PENDING_POINT_RADIUS : POINT_RADIUS) * u;
      ctx.moveTo(px + r, py);
      ctx.arc(px, py, r, 0, 2 * Math.PI);
      const letter = floats[k + LETTER];
      if (letter > 0)
        labels.push([px, py, letterText(letter)]);
    }
  }
  flush();
}

// Draws the module's compact scene, and an exercise's segments under it,
// onto a context scaled to CSS pixels.
export function paintScene(ctx, mapping, floats, palette, segments) {
  paintBackground(ctx, mapping, palette, segments);
  paintItems(ctx, mapping, floats, palette);
}

// Draws letters beside their points: labels is [[px, py, letter], ...]. The
// font is set once, each letter measured once.
function paintLabels(ctx, labels, u, palette) {
  if (labels.length === 0)
    return;
  const size = LABEL_CELL * u;
  const boxWidth = (LABEL_RIGHT - LABEL_LEFT) * u;
  ctx.font = `${size}px "DejaVu Sans", Verdana, sans-serif`;
  ctx.textAlign = 'center';
  ctx.textBaseline = 'top';
  const widths = new Map();
  for (const [px, py, letter] of labels) {
    const left = px + LABEL_LEFT * u;
    const top = py - LABEL_TOP * u;
    const text = letter.slice(0, 2);
    let width = widths.get(text);
    if (width === undefined) {
      width = Math.min(ctx.measureText(text).width, boxWidth);
      widths.set(text, width);
    }
    if (palette.letterBox) {
      ctx.fillStyle = palette.letterBoxColour;
      ctx.fillRect(left + (boxWidth - width) / 2, top, width, size);
    }
    ctx.fillStyle = palette.letter;
    ctx.fillText(text, left + boxWidth / 2, top, boxWidth);
  }
}
