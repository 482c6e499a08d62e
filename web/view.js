// The view: where the plane lies on the canvas, and the drawing of a scene
// the core module built. The sizes, the zoom's range and steps and the first
// view are the core's drawing rules (useRules): the logical unit is 1/128 of
// a plane unit, points have a radius of 4 units (8 pending), pens are 2 units
// wide, letters sit in a 14-unit cell where the scene puts them.

// The core's rules (the module's sceneRules()), each a finite number.
let rules = null;

const RULE_NAMES = ['unitsPerPlaneUnit', 'pen', 'segmentPen', 'pointRadius', 'pendingPointRadius', 'labelLeft',
  'labelRight', 'labelTop', 'labelBottom', 'letterCellHeight', 'letterCharWidth', 'labelReach', 'minSpan', 'maxSpan',
  'firstSpan', 'zoomStep', 'wheelZoomStep', 'comfortableX', 'comfortableY', 'comfortableShare',
  'comfortableLeastUnitPixels', 'comfortableMostUnitPixels', 'circleFit'];

// Takes the module's rules; a field missing or not a finite number is a
// module that does not go with this page, said at once.
export function useRules(json) {
  const taken = {};
  for (const name of RULE_NAMES) {
    const value = json && typeof json === 'object' ? json[name] : undefined;
    if (typeof value !== 'number' || !Number.isFinite(value))
      throw new Error(`the module's drawing rules lack ${name}`);
    taken[name] = value;
  }
  // The picture types on white unless asked otherwise.
  const white = json.whitePictures;
  taken.whitePictures = Object.freeze(Array.isArray(white) ? white.filter((t) => typeof t === 'string') : []);
  rules = Object.freeze(taken);
}

export function sceneRules() {
  if (!rules)
    throw new Error('the drawing rules are not read yet');
  return rules;
}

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
  segment: '#786428',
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
    segment: colourOr(p.segment, SCREEN_PALETTE.segment),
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

  // The first view: the core's comfortable zoom for the shorter side, the
  // middle of AB in the middle.
  home() {
    const r = sceneRules();
    const side = this.side();
    const unitPixels = Math.min(
      Math.min(Math.max(side * r.comfortableShare / r.unitsPerPlaneUnit, r.comfortableLeastUnitPixels),
        r.comfortableMostUnitPixels),
      side / (r.circleFit * r.unitsPerPlaneUnit));
    this.scale = unitPixels * r.unitsPerPlaneUnit;
    this.cx = r.comfortableX;
    this.cy = r.comfortableY;
  }

  // The zoom's range: between minSpan and maxSpan logical units across the
  // shorter side.
  clampScale(scale) {
    const r = sceneRules();
    const side = this.side() * r.unitsPerPlaneUnit;
    return Math.min(Math.max(scale, side / r.maxSpan), side / r.minSpan);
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
    return this.scale / sceneRules().unitsPerPlaneUnit;
  }
}

// The module's compact scene (sceneFloat32) holds these numbers for each
// item, bottom layer first.
export const FLOATS_PER_ITEM = 13;
const SHAPE = 0;
const ROLE = 1;
const LAYER = 2;
const LETTER = 3;
const GIVEN = 4;
export const STEP = 5;
export const AX = 6;
export const AY = 7;
const BX = 8;
const BY = 9;
const R = 10;
const LETTER_X = 11;
const LETTER_Y = 12;
const POINT = 0;
const LINE = 1;
const CIRCLE = 2;
const SEGMENT = 3;

// How many of a compact scene's first items are prospective circles and
// lines: the bottom of the scene, under everything the steps draw.
export function prospectiveCount(floats) {
  const count = Math.floor(floats.length / FLOATS_PER_ITEM);
  let n = 0;
  while (n < count && floats[n * FLOATS_PER_ITEM + LAYER] <= 1)
    ++n;
  return n;
}

// Each letter's text by its byte (the module's letterTexts()).
let letters = null;

// Takes the module's letter texts: 256 strings, the first (no letter) empty.
export function useLetters(json) {
  if (!Array.isArray(json) || json.length !== 256 || !json.every((t) => typeof t === 'string'))
    throw new Error("the module's letter texts are not 256 strings");
  letters = Object.freeze(json.slice());
}

function letterText(byte) {
  if (!letters)
    throw new Error('the letter texts are not read yet');
  return letters[byte] ?? '';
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

// The angles from and to which a circle about (px, py) of radius r passes
// near the canvas (within the margin), or null where it passes wholly
// outside: the whole circle when it is no larger than the canvas, otherwise
// the arc within the circle round the canvas, so that a circle far larger
// than the canvas costs what its visible part does.
function reachOf(w, h, margin) {
  return Math.hypot(w / 2 + margin, h / 2 + margin);
}

function arcInSight(px, py, r, w, h, margin) {
  const reach = reachOf(w, h, margin);
  if (r <= reach)
    return [0, 2 * Math.PI];
  const dx = w / 2 - px;
  const dy = h / 2 - py;
  const d = Math.hypot(dx, dy);
  const cos = (d * d + r * r - reach * reach) / (2 * d * r);
  if (!(cos > -1))
    return [0, 2 * Math.PI];
  if (cos >= 1)
    return null;
  const towards = Math.atan2(dy, dx);
  const half = Math.acos(cos);
  return [towards - half, towards + half];
}

// What the module needs to keep only what this view shows of a scene (the
// option "view" of sceneFloat32): marks wholly off the canvas are left out
// there, of marks alike only the last, which covers the others, and with a
// palette, the points whose discs and letters later ones hide wholly (cover:
// how a point paints here, the letters measured so far as they are drawn).
export function sceneView(mapping, palette) {
  const r = sceneRules();
  const u = mapping.unit();
  const pen = Math.max(1, r.pen * u);
  const margin = 2 * r.pendingPointRadius * u + Math.max(pen, r.segmentPen * u);
  const view = {
    width: mapping.width,
    height: mapping.height,
    scale: mapping.scale,
    cx: mapping.cx,
    cy: mapping.cy,
    margin,
    labelMargin: margin + r.labelReach * u,
  };
  if (palette) {
    const size = r.letterCellHeight * u;
    const boxWidth = (r.labelRight - r.labelLeft) * u;
    const k = size / REFERENCE_SIZE;
    const letters = [];
    for (const [byte, m] of LETTER_BYTES)
      letters.push(byte, Math.min(m.width * k, boxWidth), m.left * k, m.right * k, m.above * k, m.below * k);
    view.cover = {
      pixel: 1 / (globalThis.devicePixelRatio || 1),
      point: [r.pointRadius * u + pen / 2, r.pendingPointRadius * u + pen / 2],
      // From the middle of the cell's top edge, where the scene places a letter.
      cell: [r.labelLeft * u, 0, boxWidth, size],
      letterBox: palette.letterBox,
      letters,
    };
  }
  return view;
}

// Fills the canvas with the background, onto a context scaled to CSS pixels.
export function paintBackground(ctx, mapping, palette) {
  ctx.fillStyle = palette.background;
  ctx.fillRect(0, 0, mapping.width, mapping.height);
}

// Draws the items of a compact scene (sceneFloat32) over what the context
// holds. Items that follow each other with the same shape and colours go
// into one path, so a long construction costs a few strokes, not one each.
// Given `lacking` (an empty object), a dense view whose pictures of letters
// are not all made yet is given up: the function answers false, having drawn
// part of the items or none, and `lacking` holds what preparePictures makes
// (a zoom to a new scale would otherwise draw and read back thousands of
// letters within one frame).
export function paintItems(ctx, mapping, floats, palette, lacking = null) {
  const work = itemsWork(ctx, mapping, floats, palette, lacking, null, SHARED_LAYER);
  let r = work.next();
  while (!r.done)
    r = work.next();
  return r.value;
}

// The same drawing as paintItems, a slice at a time: step(ms) works for
// about ms milliseconds and answers undefined while work is left, then what
// paintItems answers. What it divides is a dense view's blending (two
// thirds of its time); the drawing is the same, pixel for pixel. Only one
// such drawing is under way at a time: a new one takes the place of one
// left unfinished (whose layer of blended marks it uses).
export function paintItemsInSlices(ctx, mapping, floats, palette, lacking = null) {
  const clock = { until: Infinity };
  const work = itemsWork(ctx, mapping, floats, palette, lacking, clock, SLICED_LAYER);
  return {
    step(ms) {
      clock.from = performance.now();
      clock.until = clock.from + ms;
      const r = work.next();
      return r.done ? r.value : undefined;
    },
  };
}

// Yields wherever `clock` (null: never) is past its time.
function* itemsWork(ctx, mapping, floats, palette, lacking, clock, holder) {
  const w = mapping.width;
  const h = mapping.height;
  const rule = sceneRules();
  const u = mapping.unit();
  const pen = Math.max(1, rule.pen * u);
  const segmentPen = Math.max(1, rule.segmentPen * u);
  const margin = 2 * rule.pendingPointRadius * u + Math.max(pen, segmentPen);
  const count = Math.floor(floats.length / FLOATS_PER_ITEM);
  ctx.lineCap = 'butt';
  ctx.lineJoin = 'round';
  ctx.lineWidth = pen;
  // The path being gathered: its style key and how it is finished.
  let batch = '';
  let finish = null;
  let labels = [];
  let discs = [];
  let givenUp = false;
  // A dense run draws nothing until it is blended: its pictures are
  // gathered and blended before the next item draws anything (the path a
  // new run gathers meanwhile is stroked later), a slice at a time.
  let run = null;
  const flush = () => {
    const dense = discs.length / 2 + labels.length > DENSE_MARKS ? denseSurface(ctx, holder) : null;
    if (dense)
      run = { dense, finish, discs, labels };
    else if (finish)
      finish(null, discs);
    if (!dense)
      givenUp = !paintLabels(ctx, labels, u, palette, null, lacking);
    finish = null;
    batch = '';
    discs = [];
    labels = [];
  };
  function* blendRun() {
    const { dense, finish: gather, discs: marks, labels: letters } = run;
    run = null;
    // The gathering in a slice of its own where this one has worked a while.
    if (clock && clock.until < Infinity && performance.now() > clock.from + 2)
      yield;
    if (gather)
      gather(dense, marks);
    givenUp = !paintLabels(ctx, letters, u, palette, dense, lacking);
    if (!givenUp)
      yield* dense.done(clock);
  }
  // Lines and circles of one colour go into one stroked path; a circle that
  // crosses the canvas is stroked on its own (a path of a thousand long arcs
  // costs the canvas half again as much as the arcs one by one).
  const stroke = (key, colour, alone = false) => {
    if (key === batch) {
      if (alone) {
        ctx.stroke();
        ctx.beginPath();
      }
      return;
    }
    flush();
    batch = key;
    ctx.strokeStyle = colour;
    ctx.beginPath();
    finish = () => ctx.stroke();
  };
  for (let i = 0; i < count && !givenUp; ++i) {
    if (run) {
      yield* blendRun();
      if (givenUp)
        break;
    }
    if (clock && (i & 1023) === 1023 && performance.now() > clock.until)
      yield;
    const k = i * FLOATS_PER_ITEM;
    const role = floats[k + ROLE] >= 0 && floats[k + ROLE] <= 3 ? floats[k + ROLE] | 0 : 0;
    const [px, py] = mapping.toScreen(floats[k + AX], floats[k + AY]);
    if (!finite(px, py))
      continue;
    const shape = floats[k + SHAPE];
    if (shape === LINE) {
      const [qx, qy] = mapping.toScreen(floats[k + BX], floats[k + BY]);
      if (!finite(qx, qy) || (qx === px && qy === py))
        continue;
      const dx = qx - px;
      const dy = qy - py;
      const t = clipLine(px, py, dx, dy, -margin, -margin, w + margin, h + margin);
      if (!t) continue;
      stroke(`L${role}`, palette.line[role]);
      ctx.moveTo(px + dx * t[0], py + dy * t[0]);
      ctx.lineTo(px + dx * t[1], py + dy * t[1]);
    } else if (shape === SEGMENT) {
      const [qx, qy] = mapping.toScreen(floats[k + BX], floats[k + BY]);
      if (!finite(qx, qy))
        continue;
      const dx = qx - px;
      const dy = qy - py;
      const t = clipLine(px, py, dx, dy, -margin, -margin, w + margin, h + margin);
      const from = t ? Math.max(0, t[0]) : 1;
      const to = t ? Math.min(1, t[1]) : 0;
      if (from > to) continue;
      if (batch !== 'S') {
        flush();
        batch = 'S';
        ctx.strokeStyle = palette.segment;
        ctx.lineWidth = segmentPen;
        ctx.beginPath();
        finish = () => {
          ctx.stroke();
          ctx.lineWidth = pen;
        };
      }
      ctx.moveTo(px + dx * from, py + dy * from);
      ctx.lineTo(px + dx * to, py + dy * to);
    } else if (shape === CIRCLE) {
      const r = floats[k + R] * mapping.scale;
      if (!finite(r))
        continue;
      const arc = arcInSight(px, py, r, w, h, margin);
      if (!arc)
        continue;
      stroke(`C${role}`, palette.circle[role], r > reachOf(w, h, margin));
      ctx.moveTo(px + r * Math.cos(arc[0]), py + r * Math.sin(arc[0]));
      ctx.arc(px, py, r, arc[0], arc[1]);
    } else {
      const fill = role === 1 ? palette.pendingFill : floats[k + GIVEN] ? palette.givenFill : palette.pointFill;
      const key = `P${role}|${fill}`;
      const r = (role === 1 ? rule.pendingPointRadius : rule.pointRadius) * u;
      if (key !== batch) {
        flush();
        batch = key;
        // Letters go over their points.
        finish = (dense, marks) => paintDiscs(ctx, marks, r, pen, fill, palette.point[role], dense);
      }
      discs.push(px, py);
      const letter = floats[k + LETTER];
      if (letter > 0)
        labels.push([
          px + floats[k + LETTER_X] * mapping.scale,
          py - floats[k + LETTER_Y] * mapping.scale,
          letterText(letter),
          letter,
        ]);
    }
  }
  if (!givenUp)
    flush();
  if (run)
    yield* blendRun();
  return !givenUp;
}

// A view dense with marks: past this many discs and letters in one run, each
// mark is blended in script from a picture the canvas drew of it (a disc, a
// letter in its box, at a quarter of a device pixel's offset) into one layer
// that is drawn over the canvas at once. Thousands of small drawImage and
// fillText calls cost the canvas far more than that.
const DENSE_MARKS = 3000;

// Whether `items` items of a scene can hold a dense view's run: each point
// is a disc and a letter.
export function mayBeDense(items) {
  return 2 * items > DENSE_MARKS;
}

// Where device point (x, y) falls: its pixel and its quarters of a pixel.
function devicePlace(x, y) {
  let ix = Math.floor(x);
  let iy = Math.floor(y);
  let qx = Math.round((x - ix) * QUARTERS);
  let qy = Math.round((y - iy) * QUARTERS);
  if (qx === QUARTERS) {
    ++ix;
    qx = 0;
  }
  if (qy === QUARTERS) {
    ++iy;
    qy = 0;
  }
  return [ix, iy, qx, qy];
}

// The inked pixels of a w x h block of image data (at x, y in rows of
// `stride` pixels), row by row: where each row's pixels start in `col` (their
// columns in the block) and `px` (their colours), and each row's first and
// last inked column; `top` is the block's first row in the picture's.
function spriteOf(data, stride, x, y, w, h) {
  const d32 = new Int32Array(data.buffer, data.byteOffset, data.length >> 2);
  const start = new Int32Array(h + 1);
  const first = new Int32Array(h);
  const last = new Int32Array(h);
  if (SPRITE_SCRATCH.col.length < w * h)
    SPRITE_SCRATCH = { col: new Int32Array(w * h), px: new Int32Array(w * h) };
  const { col, px } = SPRITE_SCRATCH;
  let n = 0;
  for (let row = 0; row < h; ++row) {
    first[row] = w;
    last[row] = -1;
    const o = (y + row) * stride + x;
    for (let c = 0; c < w; ++c) {
      const p = d32[o + c];
      if (p >>> 24 === 0)
        continue;
      if (last[row] < 0)
        first[row] = c;
      col[n] = c;
      px[n++] = p;
      last[row] = c;
    }
    start[row + 1] = n;
  }
  return { w, h, top: 0, start, first, last, col: col.slice(0, n), px: px.slice(0, n) };
}
let SPRITE_SCRATCH = { col: new Int32Array(0), px: new Int32Array(0) };

// The transform of a context that only scales and moves (the screen's), or
// null (a rotated one, or an SVG picture's, which has none).
function scaleOnly(ctx) {
  const t = typeof ctx.getTransform === 'function' && typeof ctx.drawImage === 'function' ? ctx.getTransform() : null;
  return t && t.b === 0 && t.c === 0 && t.a === t.d && t.a > 0 ? t : null;
}

// Marks of a dense view blended (source over, as the canvas blends) into a
// layer of the canvas's size that starts clear and is then drawn over the
// canvas at once; reading the canvas's own pixels back costs more. The marks
// are gathered and blended top down, each under those above it, so that a
// pixel a mark above has covered is not touched again: a crowded view
// stacks ten marks on a pixel. Null where the context is not a canvas that
// only scales. Its layer is the holder's: paintItemsInSlices keeps one of
// its own between its slices.
const SHARED_LAYER = { layer: null };
const SLICED_LAYER = { layer: null };

function denseSurface(ctx, holder) {
  const t = scaleOnly(ctx);
  const canvas = ctx.canvas;
  if (!t || !canvas || typeof ctx.putImageData !== 'function' || typeof ImageData !== 'function')
    return null;
  const w = canvas.width;
  const h = canvas.height;
  if (!(w > 0 && h > 0))
    return null;
  const words = (w + 31) >>> 5;
  let layer = holder.layer;
  if (!layer || layer.image.width !== w || layer.image.height !== h) {
    const scratch = document.createElement('canvas');
    scratch.width = w;
    scratch.height = h;
    layer = { image: new ImageData(w, h), scratch, covered: new Int32Array(words * h) };
    holder.layer = layer;
  }
  const { image, scratch, covered } = layer;
  const d = image.data;
  const d32 = new Int32Array(d.buffer, d.byteOffset, w * h);
  d32.fill(0);
  covered.fill(0);
  // Each mark under those above it, a row at a time: a row whose pixels
  // are all covered already is passed over whole.
  const putUnder = (sprite, x0, y0) => {
    const { start, first, last, col, px } = sprite;
    const rows = sprite.h;
    for (let row = 0; row < rows; ++row) {
      const y = y0 + sprite.top + row;
      const s = start[row];
      const e = start[row + 1];
      if (s === e || y < 0 || y >= h)
        continue;
      const a = Math.max(0, x0 + first[row]);
      const b = Math.min(w - 1, x0 + last[row]);
      if (a > b)
        continue;
      const bits = y * words;
      // Whether every pixel from a to b is covered.
      let open = false;
      for (let word = a >>> 5, end = b >>> 5; word <= end && !open; ++word) {
        const from = word === a >>> 5 ? a & 31 : 0;
        const to = word === end ? b & 31 : 31;
        const mask = to - from === 31 ? -1 : ((1 << (to - from + 1)) - 1) << from;
        open = (covered[bits + word] & mask) !== mask;
      }
      if (!open)
        continue;
      const base = y * w;
      for (let i = s; i < e; ++i) {
        const x = x0 + col[i];
        const bit = 1 << (x & 31);
        if (x < 0 || x >= w || covered[bits + (x >>> 5)] & bit)
          continue;
        const o = base + x;
        const p = px[i];
        const above = d32[o];
        if (above === 0) {
          d32[o] = p;
          if (p >>> 24 === 255)
            covered[bits + (x >>> 5)] |= bit;
          continue;
        }
        const j = o << 2;
        const ua = d[j + 3];
        const k = ((p >>> 24) * (255 - ua)) / 255;
        const oa = ua + k;
        d[j] = (d[j] * ua + (p & 255) * k) / oa;
        d[j + 1] = (d[j + 1] * ua + ((p >>> 8) & 255) * k) / oa;
        d[j + 2] = (d[j + 2] * ua + ((p >>> 16) & 255) * k) / oa;
        d[j + 3] = oa;
        if (d[j + 3] === 255)
          covered[bits + (x >>> 5)] |= bit;
      }
    }
  };
  // The marks in the order they are drawn: sprite, left, top.
  const sprites = [];
  const places = [];
  return {
    t,
    // A sprite with its block's corner at device pixel (x0, y0).
    put(sprite, x0, y0) {
      sprites.push(sprite);
      places.push(x0 | 0, y0 | 0);
    },
    // Yields wherever `clock` (null: never) is past its time.
    *done(clock) {
      for (let i = sprites.length - 1; i >= 0; --i) {
        putUnder(sprites[i], places[2 * i], places[2 * i + 1]);
        if (clock && (i & 255) === 0 && i > 0 && performance.now() > clock.until)
          yield;
      }
      scratch.getContext('2d').putImageData(image, 0, 0);
      ctx.save();
      ctx.setTransform(1, 0, 0, 1, 0, 0);
      ctx.drawImage(scratch, 0, 0);
      ctx.restore();
    },
  };
}

// Pictures of letters for dense views, each over its opaque box where the
// palette gives letters boxes: by font size, box, scale and colours, then by
// letter and offset; those a run lacks are drawn together on one
// canvas and read back at once.
const GLYPH_SETS = new Map();

// A set made while a zoom goes on is kept only once pictures are made for
// it (keepGlyphSet): the scales a zoom passes quickly would push out those
// it may come back to.
function glyphSet(size, boxWidth, s, colour, boxColour, keep = true) {
  // A zoom that comes back to a scale differs from it in the last bits.
  const setKey = `${Math.round(size * s * 256)}|${Math.round(boxWidth * s * 256)}|${colour}|${boxColour}`;
  let set = GLYPH_SETS.get(setKey);
  if (set !== undefined) {
    // The latest used last: a zoom back out finds the scales it passed.
    GLYPH_SETS.delete(setKey);
    GLYPH_SETS.set(setKey, set);
  } else {
    // The canvas places a letter by the start of its advance (and box), to
    // a quarter of a pixel, and by its baseline, which it may round to a
    // whole pixel: the pictures are taken at the middles of quarters of a
    // pixel down, so that such rounding goes the same way as on the screen.
    const c = document.createElement('canvas').getContext('2d');
    c.font = `${size}px ${LETTER_FONT}`;
    c.textBaseline = 'top';
    const base = -c.measureText('H').alphabeticBaseline * s;
    const pad = 3;
    const anchorY = pad + Math.ceil((Number.isFinite(base) ? base : 0) + size * s * 0.5);
    set = {
      glyphs: new Map(),
      base: Number.isFinite(base) ? base : 0,
      anchorX: pad,
      anchorY,
      cw: 2 * pad + Math.ceil(boxWidth * s) + 1,
      ch: anchorY + Math.ceil(size * s * 1.5) + pad,
      size,
      boxWidth,
      s,
      colour,
      boxColour,
      key: setKey,
    };
    if (keep)
      keepGlyphSet(set);
  }
  return set;
}

function keepGlyphSet(set) {
  if (GLYPH_SETS.get(set.key) === set)
    return;
  if (GLYPH_SETS.size > 8)
    GLYPH_SETS.delete(GLYPH_SETS.keys().next().value);
  GLYPH_SETS.set(set.key, set);
}

// Makes the pictures of letters that paintItems found lacking, a few hundred
// at a time while `deadline` (as requestIdleCallback gives) leaves time;
// true once all are made.
const PICTURES_AT_ONCE = 256;
export function preparePictures(lacking, deadline) {
  if (!lacking.set)
    return true;
  keepGlyphSet(lacking.set);
  lacking.done ??= 0;
  while (lacking.done < lacking.keys.length && deadline.timeRemaining() > 2) {
    ensureGlyphs(lacking.set, lacking.keys.slice(lacking.done, lacking.done + PICTURES_AT_ONCE));
    lacking.done += PICTURES_AT_ONCE;
  }
  return lacking.done >= lacking.keys.length;
}

// Draws the pictures a set lacks of `wanted` (letter, quarter across,
// quarter down) together on one canvas and reads them back at once.
function ensureGlyphs(set, wanted) {
  const missing = [...new Set(wanted)].filter((key) => !set.glyphs.has(key));
  if (missing.length === 0)
    return;
  const { size, boxWidth, s } = set;
  // Each picture in a cell as wide as its letter's box and ink reach (at
  // most the set's), cells side by side in rows of at most 4096 pixels: a
  // zoom to a new scale draws and reads back thousands of them.
  const MAX_ROW = 4096;
  const k = (size / REFERENCE_SIZE) * s;
  const cells = missing.map((key) => {
    const [letter, qx, qy] = key.split('\u0000');
    const m = letterMetrics(letter);
    const width = Math.min((m.width * size) / REFERENCE_SIZE, boxWidth);
    const reach = Math.max((width * s) / 2, m.right * k);
    const w = Math.min(set.cw, 2 * set.anchorX + Math.ceil(qx / QUARTERS + (width * s) / 2 + reach) + 1);
    return { letter, m, qx: Number(qx), qy: Number(qy), width, w, x: 0, y: 0 };
  });
  // And only the rows the boxes and ink reach: the cells' tops and bottoms
  // lie well within the set's.
  let inkAbove = 0;
  let inkBelow = size * s;
  for (const { m } of cells) {
    inkAbove = Math.max(inkAbove, m.above * k);
    inkBelow = Math.max(inkBelow, m.below * k);
  }
  const boxTop = set.anchorY - set.base;
  const top = Math.min(set.ch - 1, Math.max(0, Math.floor(boxTop - inkAbove) - set.anchorX));
  const rowHeight = Math.max(1, Math.min(set.ch, Math.ceil(boxTop + 1 + inkBelow) + set.anchorX) - top);
  let x = 0;
  let y = 0;
  let rowsWidth = 1;
  for (const cell of cells) {
    if (x + cell.w > MAX_ROW && x > 0) {
      x = 0;
      y += rowHeight;
    }
    cell.x = x;
    cell.y = y;
    x += cell.w;
    rowsWidth = Math.max(rowsWidth, x);
  }
  const canvas = document.createElement('canvas');
  canvas.width = rowsWidth;
  canvas.height = y + rowHeight;
  // Read back at once: a canvas kept in memory spares the wait for the GPU.
  const c = canvas.getContext('2d', { willReadFrequently: true });
  c.font = `${size}px ${LETTER_FONT}`;
  c.textAlign = 'center';
  c.textBaseline = 'alphabetic';
  for (const cell of cells) {
    const middle = cell.x + set.anchorX + cell.qx / QUARTERS + (cell.width * s) / 2;
    c.setTransform(s, 0, 0, s, middle, cell.y - top + set.anchorY + (cell.qy + 0.5) / QUARTERS);
    if (set.boxColour) {
      c.fillStyle = set.boxColour;
      c.fillRect(-cell.width / 2, -set.base / s, cell.width, size);
    }
    c.fillStyle = set.colour;
    c.fillText(cell.letter, 0, 0, boxWidth);
  }
  const data = c.getImageData(0, 0, canvas.width, canvas.height).data;
  missing.forEach((key, i) => {
    const cell = cells[i];
    const sprite = spriteOf(data, canvas.width, cell.x, cell.y, cell.w, rowHeight);
    sprite.top = top;
    set.glyphs.set(key, sprite);
  });
}

// Pictures of a point's disc, each drawn once as an arc would draw it at a
// quarter of a device pixel's offset, so that thousands of points cost a
// copy each: by style, size and offset.
const DISCS = new Map();
const QUARTERS = 4;

function discPicture(r, pen, fill, stroke, scale, qx, qy) {
  const key = `${r}|${pen}|${fill}|${stroke}|${scale}|${qx}|${qy}`;
  let picture = DISCS.get(key);
  if (picture === undefined) {
    if (DISCS.size > 512)
      DISCS.clear();
    const half = Math.ceil((r + pen / 2) * scale) + 2;
    const canvas = document.createElement('canvas');
    canvas.width = 2 * half;
    canvas.height = 2 * half;
    const c = canvas.getContext('2d');
    c.setTransform(scale, 0, 0, scale, half + qx / QUARTERS, half + qy / QUARTERS);
    c.lineWidth = pen;
    c.fillStyle = fill;
    c.strokeStyle = stroke;
    c.beginPath();
    c.arc(0, 0, r, 0, 2 * Math.PI);
    c.fill();
    c.stroke();
    picture = { canvas, half, sprite: null };
    DISCS.set(key, picture);
  }
  return picture;
}

// Draws discs of radius r at discs = [px, py, ...], each filled and ringed in
// turn, as copies of a picture where the context is a canvas that only
// scales (the screen); otherwise (an SVG picture) as one path, filled, then
// ringed.
function paintDiscs(ctx, discs, r, pen, fill, stroke, dense = null) {
  const t = scaleOnly(ctx);
  if (!t) {
    ctx.fillStyle = fill;
    ctx.strokeStyle = stroke;
    ctx.beginPath();
    for (let i = 0; i < discs.length; i += 2) {
      ctx.moveTo(discs[i] + r, discs[i + 1]);
      ctx.arc(discs[i], discs[i + 1], r, 0, 2 * Math.PI);
    }
    ctx.fill();
    ctx.stroke();
    return;
  }
  if (!dense) {
    ctx.save();
    ctx.setTransform(1, 0, 0, 1, 0, 0);
  }
  // The run's pictures by offset, looked up once each rather than by a key
  // made for every disc.
  const pictures = new Array(QUARTERS * QUARTERS).fill(null);
  for (let i = 0; i < discs.length; i += 2) {
    const [ix, iy, qx, qy] = devicePlace(discs[i] * t.a + t.e, discs[i + 1] * t.a + t.f);
    const q = qx * QUARTERS + qy;
    const picture = pictures[q] ?? (pictures[q] = discPicture(r, pen, fill, stroke, t.a, qx, qy));
    if (!dense) {
      ctx.drawImage(picture.canvas, ix - picture.half, iy - picture.half);
      continue;
    }
    if (!picture.sprite) {
      const { width, height } = picture.canvas;
      picture.sprite = spriteOf(picture.canvas.getContext('2d').getImageData(0, 0, width, height).data, width, 0, 0, width, height);
    }
    dense.put(picture.sprite, ix - picture.half, iy - picture.half);
  }
  if (!dense)
    ctx.restore();
}

// Draws the module's compact scene (an exercise's segments are items of it)
// onto a context scaled to CSS pixels.
export function paintScene(ctx, mapping, floats, palette) {
  paintBackground(ctx, mapping, palette);
  paintItems(ctx, mapping, floats, palette);
}

// Letters' widths and the boxes of their ink, measured once each at a
// reference size and scaled: measuring a letter is slow the first time the
// page meets it (the font and its fallbacks are looked up), so the page
// measures them all while it waits for the user (prepareLetters). The ink is
// given from the letter's middle and the top of its cell, as drawn.
const LETTER_FONT = '"DejaVu Sans", Verdana, sans-serif';
const REFERENCE_SIZE = 100;
const LETTER_METRICS = new Map();
// The same, by the letter's byte, as the module is told them.
const LETTER_BYTES = new Map();
let measurer = null;

function letterMetrics(text) {
  let metrics = LETTER_METRICS.get(text);
  if (metrics === undefined) {
    if (!measurer) {
      measurer = document.createElement('canvas').getContext('2d');
      measurer.font = `${REFERENCE_SIZE}px ${LETTER_FONT}`;
      measurer.textAlign = 'center';
      measurer.textBaseline = 'top';
    }
    const m = measurer.measureText(text);
    metrics = {
      width: m.width,
      left: m.actualBoundingBoxLeft,
      right: m.actualBoundingBoxRight,
      above: m.actualBoundingBoxAscent,
      below: m.actualBoundingBoxDescent,
    };
    LETTER_METRICS.set(text, metrics);
  }
  return metrics;
}

// Measures every letter the scene can hold and draws it once at the size
// the mapping gives letters (the browser keeps the shapes it has drawn), a
// few at a time while the page is idle (`idle` schedules a callback with a
// deadline, as requestIdleCallback does).
export function prepareLetters(idle, mapping, ratio) {
  const scratch = document.createElement('canvas');
  scratch.width = 64;
  scratch.height = 64;
  const ctx = scratch.getContext('2d');
  ctx.font = `${sceneRules().letterCellHeight * mapping.unit() * ratio}px ${LETTER_FONT}`;
  ctx.textBaseline = 'top';
  let byte = 1;
  const step = (deadline) => {
    while (byte < 256 && deadline.timeRemaining() > 1) {
      const letter = letterText(byte);
      LETTER_BYTES.set(byte++, letterMetrics(letter));
      ctx.fillText(letter, 0, 0);
    }
    // Drawn for real, not only recorded.
    ctx.getImageData(0, 0, 1, 1);
    if (byte < 256)
      idle(step);
  };
  idle(step);
}

// Draws letters beside their points: labels is [[x, y, letter], ...], the
// middle of the top of each letter's cell in CSS pixels. The
// font is set once. On the screen each letter sits in an opaque box that a
// later letter at the same place paints over: an earlier letter whose box
// and ink lie wholly in a later one's box never shows and is not drawn
// (points that share a place often carry many letters).
// A key for a place in quarters of a pixel: a number where it fits one
// exactly, a string otherwise.
function placeKey(rx, ry) {
  const half = 1 << 21;
  return Math.abs(rx) < half && Math.abs(ry) < half ? rx * 2 * half + ry + half : `${rx}|${ry}`;
}

// Answers false where it gave up for pictures `lacking` (see paintItems).
function paintLabels(ctx, labels, u, palette, dense = null, lacking = null) {
  if (labels.length === 0)
    return true;
  const rule = sceneRules();
  const size = rule.letterCellHeight * u;
  const boxWidth = (rule.labelRight - rule.labelLeft) * u;
  const labelLeft = rule.labelLeft * u;
  const k = size / REFERENCE_SIZE;
  let shown = [];
  // The widest box painted later at each place: the boxes there share their
  // middle, top and height.
  const widest = new Map();
  for (let i = labels.length - 1; i >= 0; --i) {
    const [px, py, letter, byte] = labels[i];
    const m = letterMetrics(letter);
    LETTER_BYTES.set(byte, m);
    const width = Math.min(m.width * k, boxWidth);
    if (!palette.letterBox) {
      shown.push([px, py, letter, width, byte]);
      continue;
    }
    const place = placeKey(Math.round(px * 4), Math.round(py * 4));
    const cover = widest.get(place) ?? 0;
    const covered = width <= cover && Math.max(m.left, m.right) * k <= cover / 2 && m.above <= 0 && m.below * k <= size;
    if (!covered)
      shown.push([px, py, letter, width, byte]);
    if (width > cover)
      widest.set(place, width);
  }
  shown = shown.reverse();
  if (dense) {
    const t = dense.t;
    const set = glyphSet(size, boxWidth, t.a, palette.letter, palette.letterBox ? palette.letterBoxColour : null,
      !lacking);
    // The set's pictures by letter byte and offset, so that a letter costs
    // a key of its own only the first time the set meets it.
    const Q2 = QUARTERS * QUARTERS;
    set.byCode ??= new Array(256 * Q2).fill(null);
    const places = new Float64Array(3 * shown.length);
    const missing = new Map();
    shown.forEach(([px, py, letter, width, byte], n) => {
      const [ix, , qx] = devicePlace((px + labelLeft + (boxWidth - width) / 2) * t.a + t.e, 0);
      const baseline = py * t.a + t.f + set.base;
      const iy = Math.floor(baseline);
      const qy = Math.min(QUARTERS - 1, Math.floor((baseline - iy) * QUARTERS));
      const code = (byte & 255) * Q2 + qx * QUARTERS + qy;
      if (set.byCode[code] === null && !missing.has(code)) {
        const key = `${letter}\u0000${qx}\u0000${qy}`;
        const made = set.glyphs.get(key);
        if (made !== undefined)
          set.byCode[code] = made;
        else
          missing.set(code, key);
      }
      places[3 * n] = ix;
      places[3 * n + 1] = iy;
      places[3 * n + 2] = code;
    });
    if (missing.size > 0 && lacking) {
      lacking.set = set;
      lacking.keys = [...missing.values()];
      return false;
    }
    if (missing.size > 0) {
      ensureGlyphs(set, [...missing.values()]);
      for (const [code, key] of missing)
        set.byCode[code] = set.glyphs.get(key);
    }
    for (let n = 0; n < places.length; n += 3)
      dense.put(set.byCode[places[n + 2]], places[n] - set.anchorX, places[n + 1] - set.anchorY);
    return true;
  }
  ctx.font = `${size}px ${LETTER_FONT}`;
  ctx.textAlign = 'center';
  ctx.textBaseline = 'top';
  for (const [px, py, letter, width] of shown) {
    const left = px + labelLeft;
    const top = py;
    if (palette.letterBox) {
      ctx.fillStyle = palette.letterBoxColour;
      ctx.fillRect(left + (boxWidth - width) / 2, top, width, size);
    }
    ctx.fillStyle = palette.letter;
    ctx.fillText(letter, left + boxWidth / 2, top, boxWidth);
  }
  return true;
}
