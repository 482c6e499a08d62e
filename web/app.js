// The page: routes pointer, keyboard and file events to the core module's
// Session and shows what it answers. Every rule (picking, the pending step,
// toggling, deleting with dependents, moving with continuity, the exercise
// check, the file bytes) runs in the module; this file only draws, lays out
// and routes. Every text that comes from a file, a link or an exercise goes
// into the page through textContent, never as markup.
//
// Hooks for tests (see web/README.md): #drawing (the canvas), the step rows
// li[data-step=n] in #steps (with aria-selected and data-hidden), the pending
// box #pending-label/#pending-text, the buttons by id (#btn-toggle,
// #btn-construct, #btn-clear, #btn-delete, #btn-hide, #btn-undo, #btn-redo,
// #btn-new, #btn-open, #btn-save, #btn-share, #btn-exercises, #btn-hint),
// the tools #tool-arrow/-cross/-hand/-magnifier (aria-pressed), the switches
// #show-points/-lines/-circles/-hidden (aria-pressed), #play-slider, the file
// picker #file-input, the exercise dock #exercise with #exercise-title,
// #exercise-statement, #exercise-moves, #exercise-par, #exercise-state,
// #exercise-star, #exercise-par-moves, #exercise-star-moves, #exercise-hints,
// #exercise-hint, #exercise-missing, the exercise list #exercise-list with
// buttons li[data-file] button, the status line #status-msg, #status-obj,
// #status-at, the compound tools' #btn-tools and #tool-menu (.tool-item
// [data-tool], aria-disabled), the use's bar #tool-use with #tool-prompt and
// #btn-tool-cancel, the relations panel #relations (opened by #btn-relations,
// aria-pressed) with its rows #relations-list li button (aria-pressed for the
// chosen one, li.only-here for a coincidence) and #relations-note.
// document.body gets data-ready="1" once the module runs, data-ready="error"
// when it cannot.
// After every drawing the canvas carries the mapping: data-scale (CSS pixels
// per plane unit), data-cx and data-cy (the plane point in its middle).

import {
  FLOATS_PER_ITEM,
  Mapping,
  paintBackground,
  paintItems,
  paintItemsInSlices,
  paletteFrom,
  prepareLetters,
  mayBeDense,
  preparePictures,
  prospectiveCount,
  sceneRules,
  sceneView,
  useLetters,
  useRules,
} from './view.js';
import { LINK_LIMIT, isShareLink, shareFragment, sharedBytes } from './share.js';
import { forgetOffer, keepWork, takeOffer } from './keep.js';
import { clampInterval, keepSettings, playbackRules, readSettings, usePlaybackRules } from './settings.js';

const $ = (id) => document.getElementById(id);

// A press moves this far (CSS pixels) before it becomes a drag.
const DRAG_START = { mouse: 4, touch: 8 };
const DOUBLE_PRESS_MS = 400;
let playInterval = 0; // ms, set from the module's playback rules at the start
// A list row's height: the style sheet's (--row on #steps), taller under
// fingers.
let rowHeight = 22;
// A finger meets what lies within this many CSS pixels of it (the pending
// object first, then points, crossings and curves, the nearest of each); a
// mouse keeps the window's reach.
const TOUCH_REACH = 24;
const ROW_OVERSCAN = 30;
const ROW_BLOCK = 100;

const state = {
  core: null,
  session: null,
  count: 0, // the number of steps
  rows: new Map(), // step n -> what the module says of it, until the next change
  pending: { chosen: [], text: '', label: '' },
  tool: 'arrow',
  show: { points: false, lines: false, circles: false, hidden: false },
  upTo: 0, // playback: the last step shown (0: all of them), as the module keeps it
  playTimer: 0,
  fileName: 'construction.tsm',
  exercise: null, // what openExercise answered while an exercise is open
  scene: null, // the compact scene's base (sceneFloat32, part "base")
  top: null, // the chosen steps and the pending object (part "chosen")
  palette: paletteFrom(null),
  paletteRead: false,
  sceneDirty: true, // the whole scene is to be asked for again
  topDirty: true, // only the chosen steps and the pending object
  sceneView: '', // the view the base scene was asked for
  baseView: 0, // the scene revision the base canvas holds (0 none)
  viewTouched: false,
  gesture: null, // the single pointer's gesture: arrow, cross or pan
  pointers: new Map(),
  pinch: null,
  frame: 0,
  pendingDrag: null,
  pendingHover: null,
  lastPress: null, // the Arrow's last press, to tell a double press
  menuTaken: false, // the right press toggled: no context menu for it
  activeRow: 1, // the list's row that Tab reaches (one row is in the tab order)
  cursor: null, // the drawing's cursor point [x, y]: the pointer's, or moved by keys
  cursorByKeys: false, // the cursor was moved by keys: it is drawn
  stepping: null, // what the key N steps through: {at, steps, index, base}
  hoverAt: null, // where the mouse last hovered over the drawing
  baseToken: '', // names the base kept in the browser (see keep.js)
  offer: null, // work of an earlier visit, offered back
  // The relations panel: searched a while after the last change or drag
  // movement, and only while it is open; the chosen row's steps are drawn
  // highlighted.
  relations: { open: false, allowed: true, rows: [], chosen: null, timer: 0 },
  language: '', // the catalogue installed ("de", "fr"), '' for English
  languageSetting: '', // the switch: '' as the browser, else 'en', 'de', 'fr'
};

const mapping = new Mapping();
const canvas = $('drawing');
const ctx = canvas.getContext('2d');
// The base drawn once for the view and kept: a frame that only changes the
// choice puts it back and draws the top over it.
const baseCanvas = document.createElement('canvas');
const baseCtx = baseCanvas.getContext('2d');
let sceneRevision = 0;

// Many prospective circles and lines cost the canvas more to stroke than a
// zoom's frame may take; they do not change while the view zooms, so their
// layer (the background with them) is kept as drawn for one view and, while
// the zoom goes on, drawn scaled to the next (the pens and marks scale with
// the zoom too), then stroked sharp once the view rests. The steps' own marks
// over it are drawn for every frame on a layer of their own, which the sharp
// frame puts back. Below this many items the layer is stroked at every frame.
// Where the marks may be thousands (a dense view's, see paintBase), their
// layer is drawn scaled too while the zoom goes on, and sharp once the view
// rests and the pictures of letters for its scale are made.
const KEPT_PROSPECTIVE_ITEMS = 256;
const VIEW_REST_MS = 150;
const MARKS_SLICE_MS = 12;
const kept = {
  under: document.createElement('canvas'), // background and prospective objects
  over: document.createElement('canvas'), // the rest of the base, on clear
  spare: document.createElement('canvas'), // the next over layer, until it is drawn whole
  view: null, // the mapping (and content) the under layer was stroked for
  overView: null, // the same for the over layer
  stale: false, // drawn scaled: to be stroked again once the view rests
  scale: 0, // the scale the base was last drawn at
  timer: 0,
  lacking: null, // the pictures of letters being made in idle time
  making: false, // an idle callback making them is asked for
  job: null, // the marks being drawn sharp a slice a frame, and for which view
  deferred: false, // the last frame showed the base as it was, for a change in place
};
let contentRevision = 0;

function parse(text, fallback) {
  try {
    const value = JSON.parse(text);
    return value === null || value === undefined ? fallback : value;
  } catch {
    return fallback;
  }
}

function say(text) {
  $('status-msg').textContent = text || '';
}

// ---------------------------------------------------------------- texts

// The page's text `name` (web/texts.js) in the page's language, with %1, %2
// and %3 filled in one pass; English until the module runs and where its
// catalogue lacks the text.
function tr(name, ...args) {
  const entry = (window.PAGE_TEXTS || {})[name];
  if (!entry)
    return name;
  const [context, source, line] = entry;
  const text = state.core ? state.core.translate(context, source, -1) : source;
  return fill(menuText(text, source, line), args);
}

// A menu entry without its accelerator and shortcut, a status tip's line.
function menuText(text, source, line) {
  let shown = text;
  if (source.includes('\n'))
    shown = text.split('\n')[line] || source.split('\n')[line];
  return shown.split('\t')[0].replace(/&(.)/g, '$1').replace(/\.\.\.$/, '…');
}

function fill(text, args) {
  return text.replace(/%([1-3])/g, (all, n) => (args[n - 1] === undefined ? all : String(args[n - 1])));
}

// A message the page shows as it comes from another of its scripts
// (share.js), English and of the context "Page" in web/texts.js.
function trPage(english) {
  return state.core ? state.core.translate('Page', english, -1) : english;
}

// A shortcut ("Ctrl+Shift+H") with its keys' names in the page's language.
function keyText(shortcut) {
  return shortcut.split('+').map((key) => (`key${key}` in (window.PAGE_TEXTS || {}) ? tr(`key${key}`) : key)).join('+');
}

// Every text of index.html named by data-t (its text), data-t-title (its
// tooltip, with data-key's shortcut), data-t-aria (its aria-label) and
// data-t-placeholder (a field's placeholder).
function translatePage() {
  for (const element of document.querySelectorAll('[data-t]'))
    element.textContent = tr(element.dataset.t);
  for (const element of document.querySelectorAll('[data-t-title]')) {
    const key = element.dataset.key;
    element.title = tr(element.dataset.tTitle) + (key ? ` (${keyText(key)})` : '');
  }
  for (const element of document.querySelectorAll('[data-t-aria]'))
    element.setAttribute('aria-label', tr(element.dataset.tAria));
  for (const element of document.querySelectorAll('[data-t-placeholder]'))
    element.placeholder = tr(element.dataset.tPlaceholder);
}

// ---------------------------------------------------------------- drawing

// The base is asked for what the view shows of it; the chosen part is a
// handful of items and comes whole. With the palette it is drawn in, the
// base leaves out what the canvas would hide.
function sceneOptions(part, palette = null) {
  const giving = state.gesture && state.gesture.kind === 'cross' ? state.gesture.at : null;
  return JSON.stringify({
    part,
    points: state.show.points,
    lines: state.show.lines,
    circles: state.show.circles,
    showHidden: state.show.hidden,
    givingAt: giving,
    view: part === 'base' ? sceneView(mapping, palette) : undefined,
  });
}

function requestDraw() {
  if (state.frame)
    return;
  state.frame = requestAnimationFrame(frame);
}

function frame() {
  state.frame = 0;
  if (!state.session)
    return;
  if (state.pendingDrag) {
    const [x, y] = state.pendingDrag;
    state.pendingDrag = null;
    const result = parse(state.session.dragToWithin(x, y, dragPixel()), { ok: false });
    say(result.ok ? '' : result.why || '');
    state.sceneDirty = true;
    // The exercise is checked at every movement, not only at its end.
    renderExercise();
    scheduleRelations();
  }
  if (state.pendingHover) {
    showHover(...state.pendingHover);
    state.pendingHover = null;
  }
  // The base holds what one view shows: another view asks for it again.
  const view = [canvas.width, canvas.height, mapping.scale, mapping.cx, mapping.cy].join('|');
  if (state.sceneDirty)
    ++contentRevision;
  if (state.sceneView !== view)
    state.sceneDirty = true;
  if (state.sceneDirty) {
    // The palette comes with the JSON scene, the items the compact way.
    if (!state.paletteRead) {
      state.palette = paletteFrom(parse(state.session.scene(JSON.stringify({ upTo: 1 })), {}).palette);
      state.paletteRead = true;
    }
    const options = sceneOptions('base', state.palette);
    state.scene = state.session.sceneFloat32(options);
    // Derived with the scene and kept with it: asking costs nothing.
    const shortfall = state.session.prospectiveShortfall(options);
    if ($('status-note').textContent !== shortfall)
      $('status-note').textContent = shortfall;
    state.sceneDirty = false;
    state.sceneView = view;
    state.topDirty = true;
    ++sceneRevision;
  }
  if (state.topDirty) {
    state.top = state.session.sceneFloat32(sceneOptions('chosen'));
    state.topDirty = false;
  }
  const ratio = window.devicePixelRatio || 1;
  const dragging = state.gesture && state.gesture.kind === 'arrow' && state.gesture.dragging;
  if (dragging) {
    // A drag changes the base at every frame: drawn straight onto the canvas,
    // and kept once the drag ends.
    ctx.setTransform(ratio, 0, 0, ratio, 0, 0);
    paintBackground(ctx, mapping, state.palette);
    paintItems(ctx, mapping, state.scene || new Float32Array(0), state.palette);
    state.baseView = 0;
  } else {
    if (state.baseView !== sceneRevision) {
      matchCanvas(baseCanvas);
      baseCtx.setTransform(ratio, 0, 0, ratio, 0, 0);
      paintBase(ratio);
      state.baseView = sceneRevision;
    } else if (kept.stale && !kept.timer) {
      paintBase(ratio);
    }
    ctx.setTransform(1, 0, 0, 1, 0, 0);
    ctx.drawImage(baseCanvas, 0, 0);
    ctx.setTransform(ratio, 0, 0, ratio, 0, 0);
  }
  paintItems(ctx, mapping, state.top || new Float32Array(0), state.palette);
  if (state.relations.chosen)
    paintItems(ctx, mapping, state.session.highlightFloat32(JSON.stringify(state.relations.chosen)), state.palette);
  if (state.cursorByKeys && state.cursor)
    paintCursor(...mapping.toScreen(...state.cursor));
  // Where the plane lies, for tests that press plane points.
  canvas.dataset.scale = String(mapping.scale);
  canvas.dataset.cx = String(mapping.cx);
  canvas.dataset.cy = String(mapping.cy);
}

function matchCanvas(target) {
  if (target.width !== canvas.width || target.height !== canvas.height) {
    target.width = canvas.width;
    target.height = canvas.height;
  }
}

function viewOf(m, content) {
  return { width: m.width, height: m.height, scale: m.scale, cx: m.cx, cy: m.cy, content };
}

// Draws the base onto the base canvas (see kept): at once where its
// prospective circles and lines are few and its marks cannot be a dense
// view's, otherwise from the kept layers.
function paintBase(ratio) {
  const floats = state.scene || new Float32Array(0);
  const bottom = prospectiveCount(floats);
  clearTimeout(kept.timer);
  kept.timer = 0;
  // A frame of a zoom, not of a pan that follows one (which would uncover
  // strips at the edges with nothing in them).
  const fresh = state.baseView !== sceneRevision;
  const zoomStep = fresh && kept.scale !== mapping.scale;
  kept.scale = mapping.scale;
  if (bottom < KEPT_PROSPECTIVE_ITEMS && !mayBeDense(floats.length / FLOATS_PER_ITEM - bottom)) {
    kept.view = null;
    kept.overView = null;
    kept.stale = false;
    paintBackground(baseCtx, mapping, state.palette);
    paintItems(baseCtx, mapping, floats, state.palette);
    return;
  }
  const view = viewOf(mapping, `${sceneOptions('chosen')}|${contentRevision}`);
  const sized = (target) => target.width === canvas.width && target.height === canvas.height;
  // A zoom is drawn from a kept layer, which is sharp again where the view
  // comes back to it.
  const exact = (k) => sameView(k, view) && k.scale === view.scale && k.cx === view.cx && k.cy === view.cy;
  const zoom = (k) => sameView(k, view) && k.scale !== view.scale;
  let stale = false;
  // The marks first, on a layer of their own. Thousands of them take a
  // canvas more than a zoom's frame to blend, and more again at a scale
  // whose pictures of letters are not made yet: while a zoom goes on they
  // are drawn scaled too, then drawn sharp once the view rests and the
  // pictures are made (in idle time), and the prospective layer in a frame
  // after that.
  const marks = floats.subarray(bottom * FLOATS_PER_ITEM);
  const zoomed = sized(kept.over) && zoom(kept.overView);
  // Kept for this very view, whatever it showed.
  const placed = (k) =>
    !!k &&
    k.width === view.width &&
    k.height === view.height &&
    k.scale === view.scale &&
    k.cx === view.cx &&
    k.cy === view.cy;
  // A switch of prospective objects leaves the marks as they were: their
  // layer is kept where they are the same, whatever else changed.
  const k = kept.overView;
  const marksKept =
    sized(kept.over) &&
    placed(k) &&
    k.palette === state.palette &&
    (k.content === view.content || sameFloats(k.marks, marks));
  // A change in place (a switch, an edit; not the end of a drag, whose
  // frames drew the base straight) that strokes the prospective layer or
  // the marks again: the frame that fetched the scene shows the base as it
  // was, the next strokes the prospective layer, and the marks are drawn a
  // slice a frame after that (each of these costs a frame's worth). Of
  // changes that come frame after frame (a step slider dragged) every
  // other one is drawn at once.
  const underDue =
    bottom >= KEPT_PROSPECTIVE_ITEMS &&
    !(sized(kept.under) && (exact(kept.view) || zoom(kept.view)));
  const inPlace = sized(kept.over) && placed(k) && state.baseView !== 0 && (!marksKept || underDue);
  const deferred = kept.deferred;
  kept.deferred = inPlace && fresh && !deferred;
  if (kept.deferred) {
    kept.stale = true;
    requestDraw();
    return;
  }
  const marksWait = inPlace && underDue && !marksKept;
  let marksWorked = false;
  if (zoomed && (zoomStep ? mayBeDense(marks.length / FLOATS_PER_ITEM) : !fresh && !!kept.lacking)) {
    stale = true;
  } else if (marksKept) {
    if (k.content !== view.content)
      kept.overView = { ...k, content: view.content };
  } else if (marksWait) {
    stale = true;
    requestDraw();
  } else {
    // Once the view rests after a zoom or a change in place, the marks are
    // drawn sharp over a few frames, each working within MARKS_SLICE_MS
    // (the layer drawn before shows until they are done); otherwise at once.
    const resting = !fresh && (zoomed || placed(k));
    let job = kept.job;
    if (!(resting && job && job.scene === floats && job.palette === state.palette && exact(job.view))) {
      const spare = kept.spare;
      matchCanvas(spare);
      const c = spare.getContext('2d');
      c.setTransform(1, 0, 0, 1, 0, 0);
      c.clearRect(0, 0, spare.width, spare.height);
      c.setTransform(ratio, 0, 0, ratio, 0, 0);
      const lacking = resting ? {} : null;
      const work = paintItemsInSlices(c, mapping, marks, state.palette, lacking);
      job = { view, scene: floats, palette: state.palette, spare, lacking, work };
    }
    const done = job.work.step(resting ? MARKS_SLICE_MS : Infinity);
    kept.job = done === undefined ? job : null;
    if (done === true) {
      kept.spare = kept.over;
      kept.over = job.spare;
      kept.overView = { ...job.view, marks: marks.slice(), palette: job.palette };
      kept.lacking = null;
    } else {
      stale = true;
      if (done === false)
        makePictures(job.lacking);
      else
        requestDraw();
    }
    marksWorked = !fresh;
  }
  if (bottom < KEPT_PROSPECTIVE_ITEMS) {
    kept.view = null;
    paintBackground(baseCtx, mapping, state.palette);
    paintItems(baseCtx, mapping, floats.subarray(0, bottom * FLOATS_PER_ITEM), state.palette);
  } else if (sized(kept.under) && exact(kept.view)) {
    drawLayer(kept.under);
  } else if ((zoomStep || marksWorked) && sized(kept.under) && zoom(kept.view)) {
    paintBackground(baseCtx, mapping, state.palette);
    drawLayer(kept.under, kept.view);
    stale = true;
    if (marksWorked && !kept.lacking)
      requestDraw();
  } else {
    matchCanvas(kept.under);
    const c = kept.under.getContext('2d');
    c.setTransform(ratio, 0, 0, ratio, 0, 0);
    paintBackground(c, mapping, state.palette);
    paintItems(c, mapping, floats.subarray(0, bottom * FLOATS_PER_ITEM), state.palette);
    kept.view = view;
    drawLayer(kept.under);
  }
  drawLayer(kept.over, exact(kept.overView) ? null : kept.overView);
  baseCtx.setTransform(ratio, 0, 0, ratio, 0, 0);
  kept.stale = stale;
  if (stale && fresh)
    kept.timer = setTimeout(() => {
      kept.timer = 0;
      requestDraw();
    }, VIEW_REST_MS);
}

function sameFloats(a, b) {
  if (!a || a.length !== b.length)
    return false;
  for (let i = 0; i < a.length; ++i)
    if (a[i] !== b[i])
      return false;
  return true;
}

function sameView(k, view) {
  return !!k && k.content === view.content && k.width === view.width && k.height === view.height;
}

// Draws a kept layer over the base canvas: as it is, or stroked for the view
// `from` and scaled to this one.
function drawLayer(layer, from = null) {
  if (!from) {
    baseCtx.setTransform(1, 0, 0, 1, 0, 0);
    baseCtx.drawImage(layer, 0, 0);
    return;
  }
  const ratio = layer.width / from.width;
  // Where the kept view's canvas lies in this one's.
  const f = mapping.scale / from.scale;
  const ex = mapping.width / 2 - (from.width / 2) * f + (from.cx - mapping.cx) * mapping.scale;
  const ey = mapping.height / 2 - (from.height / 2) * f - (from.cy - mapping.cy) * mapping.scale;
  baseCtx.setTransform(ratio * f, 0, 0, ratio * f, ratio * ex, ratio * ey);
  baseCtx.drawImage(layer, 0, 0, from.width, from.height);
}

// Makes the pictures of letters a view lacks in idle time, then draws again;
// a later zoom's lacking ones take the place of those not made yet.
function makePictures(lacking) {
  kept.lacking = lacking;
  if (kept.making)
    return;
  kept.making = true;
  // Soon even where the page is seldom idle (a headless one is not for
  // most of a second), and then a few milliseconds at a time between the
  // frames and events until all are made.
  const step = (deadline) => {
    const start = performance.now();
    const budget = {
      timeRemaining: () =>
        Math.max(deadline ? deadline.timeRemaining() : 0, start + PICTURES_SLICE_MS - performance.now()),
    };
    if (kept.lacking && preparePictures(kept.lacking, budget)) {
      kept.lacking = null;
      requestDraw();
    }
    if (kept.lacking)
      setTimeout(step, 0);
    else
      kept.making = false;
  };
  whenIdle(step, PICTURES_WAIT_MS);
}
const PICTURES_WAIT_MS = 50;
const PICTURES_SLICE_MS = 8;

// The keys' cursor point: a small cross in the line colour.
function paintCursor(px, py) {
  ctx.strokeStyle = state.palette.line[1];
  ctx.lineWidth = 1.5;
  ctx.beginPath();
  ctx.moveTo(px - 9, py);
  ctx.lineTo(px + 9, py);
  ctx.moveTo(px, py - 9);
  ctx.lineTo(px, py + 9);
  ctx.stroke();
}

function fitCanvas() {
  const rect = canvas.getBoundingClientRect();
  const ratio = window.devicePixelRatio || 1;
  const width = Math.max(1, Math.round(rect.width));
  const height = Math.max(1, Math.round(rect.height));
  canvas.width = Math.round(width * ratio);
  canvas.height = Math.round(height * ratio);
  mapping.resize(width, height);
  // Untouched since the start or the last reset, the view keeps the
  // comfortable scale as the page takes its size (once the module has given
  // its rules: the module is there a while before, as a catalogue of texts
  // loads).
  if (!state.viewTouched && state.session)
    mapping.home();
  // Fingers and a mouse get rows of their own height.
  const row = parseFloat(getComputedStyle($('steps')).getPropertyValue('--row')) || 22;
  if (row !== rowHeight && state.session)
    renderSteps();
  requestDraw();
}

function viewChanged() {
  state.viewTouched = true;
  keepView();
  requestDraw();
}

function zoomReset() {
  state.viewTouched = false;
  mapping.home();
  keepView();
  requestDraw();
}

// The view kept a moment after it stops changing (and as the page goes); a
// view at home is kept as none, so the next visit finds home for its size.
let viewTimer = 0;
function keepView(now = false) {
  clearTimeout(viewTimer);
  const write = () => keepSettings({
    view: state.viewTouched ? { cx: mapping.cx, cy: mapping.cy, scale: mapping.scale } : undefined,
  });
  if (now)
    write();
  else
    viewTimer = setTimeout(write, 250);
}

function restoreView(view) {
  if (!view)
    return;
  mapping.scale = mapping.clampScale(view.scale);
  mapping.cx = view.cx;
  mapping.cy = view.cy;
  state.viewTouched = true;
  requestDraw();
}

function zoomAboutCentre(factor) {
  mapping.zoomAbout(mapping.width / 2, mapping.height / 2, factor);
  viewChanged();
}

// ---------------------------------------------------------------- panel

function limited() {
  return state.session.isPlaybackLimited();
}

// After every change of the construction: the steps, the pending box, the
// undo buttons, the playback range, the exercise's check and the drawing.
function refresh() {
  const s = state.session;
  const before = state.count;
  state.count = s.stepCount();
  state.rows.clear();
  state.pending = Object.assign({ chosen: [], text: '', label: '' }, parse(s.pending(), {}));
  // An undo may end the playback; the module says.
  state.upTo = s.playback();
  // A message of the last change goes stale with this one; whoever has one
  // about this change says it after.
  say('');
  rehover();
  renderSteps();
  // A new step comes into sight at the end of the list.
  if (state.count > before && before > 0)
    revealRow(state.count);
  renderPending();
  renderToolUse();
  renderUndo();
  renderPlayback();
  renderExercise();
  relationsChanged();
  state.sceneDirty = true;
  requestDraw();
  keep();
}

// Only the pending box changed (a choice, a toggle).
function refreshChoice() {
  state.pending = Object.assign({ chosen: [], text: '', label: '' }, parse(state.session.pending(), {}));
  say('');
  rehover();
  renderPending();
  renderToolUse();
  const chosen = state.pending.chosen || [];
  if (chosen.length > 0)
    revealRow(chosen[chosen.length - 1]);
  markChosen();
  renderUndo();
  state.topDirty = true;
  requestDraw();
  keep();
}

// What the status bar says of the place under the mouse is said again for
// the construction as it is now (after a construction it is no longer the
// pending object there).
function rehover() {
  if (state.hoverAt)
    state.pendingHover = state.hoverAt;
  else
    $('status-obj').textContent = '';
}

// Scrolls the list so that step n's row is in sight.
function revealRow(n) {
  const scroller = $('objects');
  const top = $('steps').offsetTop + (n - 1) * rowHeight;
  const before = scroller.scrollTop;
  if (top < scroller.scrollTop)
    scroller.scrollTop = top;
  else if (top + rowHeight > scroller.scrollTop + scroller.clientHeight)
    scroller.scrollTop = top + rowHeight - scroller.clientHeight;
  if (scroller.scrollTop !== before)
    renderRows();
}

// The rows in the page say which steps are chosen, and which lie after the
// step playback shows.
function markChosen() {
  const chosen = new Set(state.pending.chosen || []);
  for (const row of $('steps').children) {
    row.setAttribute('aria-selected', chosen.has(Number(row.dataset.step)) ? 'true' : 'false');
    row.dataset.later = later(Number(row.dataset.step)) ? '1' : '0';
  }
}

function later(n) {
  return state.upTo > 0 && n > state.upTo;
}

function renderSteps() {
  // The list keeps its counts; its rows come a block at a time.
  const s = state.session;
  $('steps-title').textContent = tr('constructedCounts', s.lineCount(), s.circleCount());
  const list = $('steps');
  rowHeight = parseFloat(getComputedStyle(list).getPropertyValue('--row')) || 22;
  list.style.height = `${state.count * rowHeight}px`;
  renderRows();
}

// Only the rows in sight (and some around them) are in the page, so a list
// of 100,000 steps costs no more than one of twenty.
function renderRows() {
  const list = $('steps');
  const scroller = $('objects');
  const chosen = new Set(state.pending.chosen || []);
  const listTop = list.offsetTop;
  const first = Math.max(0, Math.floor((scroller.scrollTop - listTop) / rowHeight) - ROW_OVERSCAN);
  const shown = Math.ceil(Math.max(scroller.clientHeight, 400) / rowHeight) + 2 * ROW_OVERSCAN;
  const last = Math.min(state.count, first + shown);
  const rows = document.createDocumentFragment();
  for (let i = first; i < last; ++i) {
    const n = i + 1;
    const step = stepAt(n);
    const row = document.createElement('li');
    row.dataset.step = String(n);
    row.setAttribute('role', 'option');
    row.setAttribute('aria-selected', chosen.has(n) ? 'true' : 'false');
    row.dataset.hidden = step.hidden ? '1' : '0';
    row.dataset.later = later(n) ? '1' : '0';
    row.style.top = `${i * rowHeight}px`;
    const number = document.createElement('span');
    number.className = 'n';
    number.textContent = `${n})`;
    const label = document.createElement('span');
    label.className = 'label';
    const [labelText, description] = rowParts(step);
    label.textContent = labelText;
    const text = document.createElement('span');
    text.className = 'text';
    text.textContent = description;
    row.append(number, label, text);
    if (step.hidden) {
      const mark = document.createElement('span');
      mark.className = 'hidden-mark';
      mark.textContent = 'hidden';
      row.append(mark);
    }
    rows.append(row);
  }
  // A row that had the focus keeps it when the rows are made again.
  const focused = document.activeElement instanceof HTMLElement && list.contains(document.activeElement)
    ? Number(document.activeElement.dataset.step) : 0;
  list.replaceChildren(rows);
  markActive();
  if (focused)
    rowElement(focused)?.focus({ preventScroll: true });
}

function rowElement(n) {
  return $('steps').querySelector(`li[data-step="${n}"]`);
}

// One row is in the tab order: the active one, or the first in the page
// while the active one is scrolled away.
function markActive() {
  const rows = $('steps').children;
  const active = rowElement(state.activeRow) || rows[0];
  for (const row of rows)
    row.tabIndex = row === active ? 0 : -1;
}

function focusRow(n) {
  if (state.count === 0)
    return;
  state.activeRow = Math.min(Math.max(1, n), state.count);
  revealRow(state.activeRow);
  if (!rowElement(state.activeRow))
    renderRows();
  markActive();
  rowElement(state.activeRow)?.focus({ preventScroll: true });
}

function chooseRow(n) {
  state.activeRow = n;
  markActive();
  if (state.session && state.session.choose(n))
    refreshChoice();
}

// The list's keys: the arrows, Home, End and the page keys move between
// rows, Space and Enter choose the row.
function listKey(event, n) {
  const page = Math.max(1, Math.floor($('objects').clientHeight / rowHeight) - 1);
  const to = { ArrowDown: n + 1, ArrowUp: n - 1, Home: 1, End: state.count, PageDown: n + page, PageUp: n - page }[event.key];
  if (to !== undefined) {
    focusRow(to);
    return true;
  }
  if (event.key === ' ' || event.key === 'Enter') {
    chooseRow(n);
    return true;
  }
  return false;
}

// N (Shift+N back) steps through what lies under the drawing's cursor point,
// nearest first: each press puts the next of them in place of the one the
// last press chose, after the step chosen before.
const STEP_REACH = 12;
function stepNear(back) {
  const s = state.session;
  if (limited())
    return false;
  const at = state.cursor || mapping.toPlane(mapping.width / 2, mapping.height / 2);
  const chosen = (state.pending.chosen || []).slice();
  let g = state.stepping;
  const same = g && g.at[0] === at[0] && g.at[1] === at[1] &&
    JSON.stringify(chosen) === JSON.stringify([...g.base, g.steps[g.index]]);
  if (!same) {
    const base = chosen.length === 1 ? chosen : [];
    const steps = parse(s.stepsNear(at[0], at[1], STEP_REACH / mapping.scale), []).filter((n) => !base.includes(n));
    if (steps.length === 0) {
      say(tr('nothingUnder'));
      return true;
    }
    g = { at, steps, index: back ? steps.length - 1 : 0, base };
  } else {
    g.index = (g.index + (back ? g.steps.length - 1 : 1)) % g.steps.length;
  }
  s.clearChoice();
  for (const n of g.base)
    s.choose(n);
  s.choose(g.steps[g.index]);
  state.stepping = g;
  refreshChoice();
  $('status-obj').textContent = String(s.hoverText(...at) ?? '');
  return true;
}

// Alt and the arrow keys move the drawing's cursor point ten pixels, one
// with Shift, never out of the view.
function moveCursor(dx, dy, fine) {
  const at = state.cursor || mapping.toPlane(mapping.width / 2, mapping.height / 2);
  const [px, py] = mapping.toScreen(...at);
  const step = fine ? 1 : 10;
  state.cursor = mapping.toPlane(Math.min(Math.max(px + dx * step, 0), mapping.width - 1),
    Math.min(Math.max(py - dy * step, 0), mapping.height - 1));
  state.cursorByKeys = true;
  showHover(...mapping.toScreen(...state.cursor));
  requestDraw();
  return true;
}

// A row's label and text: the label as the module gives it, the text from
// the core's panel line (long texts cut where the core cuts them), without
// the number, which the page shows its own way.
function rowParts(step) {
  const line = String(step.line ?? '');
  const label = String(step.label ?? '');
  // The label stands after the number; it may hold any letter, spaces too,
  // so the line is cut by it rather than at a space.
  const number = /^ *\d+\) /.exec(line);
  if (!number || !line.startsWith(label, number[0].length))
    return [label, String(step.description ?? '')];
  return [label, line.slice(number[0].length + label.length).replace(/^ +/, '')];
}

// A given point is a point made of no other step (A, B and the Cross's).
function isGiven(step) {
  return step.kind === 1 && step.parentA === 0 && step.parentB === 0;
}

// Step n as the module describes it, fetched a block at a time and kept
// until the next change.
function stepAt(n) {
  if (!state.rows.has(n)) {
    const first = n - ((n - 1) % ROW_BLOCK);
    const block = parse(state.session.stepsRange(first, ROW_BLOCK), []);
    block.forEach((step, i) => state.rows.set(first + i, step));
  }
  return state.rows.get(n) || {};
}

function chosenStep() {
  const chosen = state.pending.chosen || [];
  return chosen.length === 1 ? chosen[0] : 0;
}

function renderPending() {
  const p = state.pending;
  $('pending-label').textContent = String(p.label ?? '');
  $('pending-text').textContent = String(p.text ?? '');
  const editable = !limited();
  const hasObject = typeof p.text === 'string' && p.text !== '';
  $('btn-construct').disabled = !editable || !hasObject;
  $('btn-toggle').disabled = !editable || !hasObject;
  $('btn-clear').disabled = (p.chosen || []).length === 0;
  const n = chosenStep();
  $('btn-delete').disabled = !editable || n === 0;
  $('btn-hide').disabled = !editable || n === 0;
  const step = n ? stepAt(n) : null;
  $('btn-hide').textContent = tr(step && step.hidden ? 'showStep' : 'hideStep');
  $('btn-place').disabled = !editable || !step || !isGiven(step);
}

function renderUndo() {
  const s = state.session;
  const undo = $('btn-undo');
  const redo = $('btn-redo');
  undo.disabled = !s.canUndo();
  redo.disabled = !s.canRedo();
  undo.title = undo.disabled ? tr('undoTip') : tr('undoWhat', s.undoText());
  redo.title = redo.disabled ? tr('redoTip') : tr('redoWhat', s.redoText());
}

function renderPlayback() {
  const slider = $('play-slider');
  const count = state.count;
  slider.min = count > 0 ? '1' : '0';
  slider.max = String(count);
  slider.value = String(state.upTo === 0 ? count : state.upTo);
  $('play-count').textContent = tr('stepOf', slider.value, count);
  const playing = $('play-play');
  playing.setAttribute('aria-pressed', state.playTimer ? 'true' : 'false');
  playing.textContent = tr(state.playTimer ? 'pause' : 'play');
  document.body.classList.toggle('limited', limited());
}

// The slider's jump to step n; the module shows a tool's use whole.
function setUpTo(n) {
  const count = state.count;
  state.session.setPlayback(Math.min(Math.max(1, n), count));
  playbackMoved();
}

// One step of playback: 'first', 'back', 'forward' or 'last', as the module
// steps (a tool's use is one step).
function stepUpTo(direction) {
  state.session.stepPlayback(direction);
  playbackMoved();
}

function playbackMoved() {
  state.upTo = state.session.playback();
  renderPlayback();
  renderPending();
  markChosen();
  state.sceneDirty = true;
  requestDraw();
}

function stopPlaying() {
  if (state.playTimer)
    clearInterval(state.playTimer);
  state.playTimer = 0;
  renderPlayback();
}

function play() {
  if (state.playTimer) {
    stopPlaying();
    return;
  }
  if (!limited())
    stepUpTo('first');
  state.playTimer = setInterval(() => {
    stepUpTo('forward');
    if (!limited())
      stopPlaying();
  }, playInterval);
  renderPlayback();
}

// ---------------------------------------------------------------- exercise

function renderExercise() {
  const dock = $('exercise');
  if (!state.exercise) {
    dock.hidden = true;
    return;
  }
  const check = parse(state.session.exerciseState(), { active: false });
  if (!check.active) {
    state.exercise = null;
    dock.hidden = true;
    return;
  }
  dock.hidden = false;
  const text = (value) => (typeof value === 'string' ? value : '');
  $('exercise-title').textContent = text(check.title);
  $('exercise-statement').textContent = text(check.statement);
  $('exercise-moves').textContent = text(check.movesText);
  $('exercise-par').textContent = text(check.parText);
  const solved = check.solved === true;
  const said = $('exercise-state');
  said.textContent = text(check.state);
  said.classList.toggle('solved', solved);
  // Which stars are earned is the module's answer; the page only shows them.
  const star = $('exercise-star');
  star.hidden = check.star !== true;
  star.title = text(check.starText);
  const parMoves = $('exercise-par-moves');
  parMoves.textContent = text(check.parMovesText);
  parMoves.hidden = parMoves.textContent === '';
  const starMoves = $('exercise-star-moves');
  starMoves.hidden = check.starMoves !== true;
  starMoves.title = text(check.starMovesText);
  $('exercise-hints').textContent = text(check.hintsText);
  const hint = $('exercise-hint');
  hint.textContent = check.hintShown ? text(check.hint) : '';
  hint.hidden = hint.textContent === '';
  const missing = $('exercise-missing');
  missing.textContent = text(check.missing);
  missing.hidden = missing.textContent === '';
}

// ---------------------------------------------------------------- relations

// Searching takes a while in a long construction: it waits until the steps
// have stayed as they are for this long (a drag pauses).
const RELATIONS_WAIT_MS = 150;

// After a change of the steps: the numbers of the chosen row may name other
// steps now, so nothing is highlighted until the rows are found again; an
// exercise may close the panel.
function relationsChanged() {
  const r = state.relations;
  r.allowed = state.session.relationsAllowed();
  $('btn-relations').hidden = !r.allowed;
  $('relations').hidden = !(r.allowed && r.open);
  if (r.chosen)
    r.keep = r.chosen;
  r.chosen = null;
  scheduleRelations();
}

function scheduleRelations() {
  const r = state.relations;
  if (!r.open || !r.allowed)
    return;
  clearTimeout(r.timer);
  r.timer = setTimeout(renderRelations, RELATIONS_WAIT_MS);
  $('relations').dataset.current = '0';
}

// The rows, from the module's words; the chosen row stays chosen where the
// same steps are named again.
function renderRelations() {
  const r = state.relations;
  r.timer = 0;
  if (!r.open || !r.allowed)
    return;
  const answer = parse(state.session.relations(), { rows: [], note: '' });
  const want = JSON.stringify(r.chosen || r.keep || null);
  r.keep = null;
  r.chosen = null;
  r.rows = Array.isArray(answer.rows) ? answer.rows : [];
  $('relations-note').textContent = typeof answer.note === 'string' ? answer.note : '';
  const list = $('relations-list');
  list.replaceChildren();
  r.rows.forEach((row, index) => {
    const item = document.createElement('li');
    item.classList.toggle('only-here', row.always !== true);
    const button = document.createElement('button');
    button.type = 'button';
    button.textContent = typeof row.text === 'string' ? row.text : '';
    const chosen = JSON.stringify(row.steps) === want;
    if (chosen)
      r.chosen = row.steps;
    button.setAttribute('aria-pressed', chosen ? 'true' : 'false');
    button.dataset.index = String(index);
    item.append(button);
    list.append(item);
  });
  $('relations').dataset.current = '1';
  requestDraw();
}

function chooseRelation(index) {
  const r = state.relations;
  const row = r.rows[index];
  const again = row && r.chosen && JSON.stringify(r.chosen) === JSON.stringify(row.steps);
  r.chosen = row && !again ? row.steps : null;
  for (const button of $('relations-list').querySelectorAll('button'))
    button.setAttribute('aria-pressed', Number(button.dataset.index) === index && r.chosen ? 'true' : 'false');
  requestDraw();
}

function setRelationsOpen(open) {
  const r = state.relations;
  r.open = open && r.allowed;
  $('btn-relations').setAttribute('aria-pressed', r.open ? 'true' : 'false');
  $('relations').hidden = !r.open;
  if (r.open) {
    // Folded away on a phone, the panel opens with it.
    if ($('panel-body').hidden)
      setPanelOpen(true);
    renderRelations();
  } else {
    clearTimeout(r.timer);
    r.chosen = null;
    requestDraw();
  }
}

// The page's language as the module takes it: "" for English.
function language() {
  return state.language;
}

function openExerciseBytes(bytes, name) {
  const result = parse(state.session.openExercise(bytes, name, language()), { ok: false });
  if (!result.ok) {
    say(String(result.error || tr('unexpectedFormat')));
    return false;
  }
  state.exercise = result;
  state.fileName = name.replace(/\.tsme$/i, '') + '.tsm';
  afterOpen();
  say('');
  return true;
}

function showHint() {
  if (!state.exercise)
    return;
  const hint = parse(state.session.hint(), { ok: false });
  say(hint.ok ? '' : tr('noHint'));
  renderExercise();
  keep();
  state.sceneDirty = true;
  requestDraw();
}

// The list of the shipped exercises, from the site's index.
async function showExerciseList() {
  const dialog = $('exercise-list');
  const items = $('exercise-items');
  const error = $('exercise-list-error');
  error.hidden = true;
  if (items.childElementCount === 0) {
    try {
      const response = await fetch('exercises/index.json');
      if (!response.ok)
        throw new Error(String(response.status));
      const entries = indexEntries(await response.json());
      for (const entry of entries) {
        const row = document.createElement('li');
        row.dataset.file = entry.file;
        const button = document.createElement('button');
        button.type = 'button';
        button.dir = 'auto';
        button.textContent = entry.title;
        button.addEventListener('click', async () => {
          dialog.close();
          if (await askToReplace())
            openExerciseFromSite(entry.file);
        });
        row.append(button);
        items.append(row);
      }
    } catch {
      error.textContent = tr('listUnreadable');
      error.hidden = false;
    }
  }
  dialog.showModal();
}

// The index as entries {file, title}: a list of file names or of objects
// with a file and a title (the title in the page's language where given).
function indexEntries(json) {
  const list = Array.isArray(json) ? json : Array.isArray(json && json.exercises) ? json.exercises : [];
  const lang = language() || 'en';
  const entries = [];
  for (const item of list) {
    const file = typeof item === 'string' ? item : item && typeof item.file === 'string' ? item.file : '';
    // Only files beside the index: no other place, no other scheme.
    if (!/^[A-Za-z0-9._-]+\.tsme$/.test(file))
      continue;
    let title = file.replace(/\.tsme$/, '');
    if (item && typeof item === 'object') {
      const local = item.titles && typeof item.titles[lang] === 'string' ? item.titles[lang] : null;
      if (local) title = local;
      else if (typeof item.title === 'string') title = item.title;
    }
    entries.push({ file, title });
  }
  return entries;
}

async function openExerciseFromSite(file) {
  try {
    const response = await fetch(`exercises/${file}`);
    if (!response.ok)
      throw new Error(String(response.status));
    const bytes = new Uint8Array(await response.arrayBuffer());
    openExerciseBytes(bytes, file);
  } catch {
    say(tr('exerciseUnreadable', file));
  }
}

// ---------------------------------------------------------------- files

function afterOpen() {
  stopPlaying();
  state.upTo = 0;
  state.gesture = null;
  // A new base for the work kept in the browser.
  state.baseToken = `${Date.now()}-${Math.random().toString(36).slice(2)}`;
  state.baseKept = false;
  // A new list starts at its top.
  state.count = 0;
  $('objects').scrollTop = 0;
  zoomReset();
  refresh();
}

function openConstructionBytes(bytes, name) {
  const result = parse(state.session.open(bytes, name), { ok: false });
  if (!result.ok) {
    say(String(result.error || tr('unexpectedFormat')));
    return false;
  }
  state.exercise = null;
  state.fileName = /\.tsm$/i.test(name) ? name : 'construction.tsm';
  afterOpen();
  say(typeof result.skipped === 'string' ? result.skipped : '');
  return true;
}

// Opens a file the student picked (Open… has asked about unsaved work
// before the picker showed) or dropped.
async function openFile(file, asked) {
  if (!asked && !(await askToReplace()))
    return;
  const bytes = new Uint8Array(await file.arrayBuffer());
  const opened = /\.tsme$/i.test(file.name) ? openExerciseBytes(bytes, file.name) : openConstructionBytes(bytes, file.name);
  // The address no longer names what is shown.
  if (opened)
    forgetLink();
}

function forgetLink() {
  if (isShareLink(location.hash))
    history.replaceState(null, '', location.pathname + location.search);
}

// ---------------------------------------------------------------- pictures

// The drawing as the canvas shows it (the view, the switches, the choice),
// painted onto another context with the screen's or the paper's palette.
function paintPicture(target, paper) {
  const s = state.session;
  const palette = paletteFrom(parse(s.scene(JSON.stringify({ upTo: 1, paper })), {}).palette);
  paintBackground(target, mapping, palette);
  paintItems(target, mapping, s.sceneFloat32(sceneOptions('base')), palette);
  paintItems(target, mapping, s.sceneFloat32(sceneOptions('chosen')), palette);
}

// A canvas of the view's size, `ratio` device pixels a CSS pixel.
function pictureCanvas(into, ratio, paper) {
  into.width = Math.round(mapping.width * ratio);
  into.height = Math.round(mapping.height * ratio);
  const c = into.getContext('2d');
  c.setTransform(ratio, 0, 0, ratio, 0, 0);
  paintPicture(c, paper);
  return into;
}

function download(blob, name) {
  const url = URL.createObjectURL(blob);
  const a = document.createElement('a');
  a.href = url;
  a.download = name;
  document.body.append(a);
  a.click();
  a.remove();
  setTimeout(() => URL.revokeObjectURL(url), 10000);
}

// The export dialog: the window's choices (the type, a black or white
// background that follows the type until the user picks one) and, for a PNG,
// its width; the height keeps the view's proportions.
const exportChoice = { backgroundPicked: false, black: false };

function openExportDialog() {
  exportChoice.backgroundPicked = false;
  $('export-width').value = String(Math.round(mapping.width * 2));
  followExportFormat();
  $('export-dialog').showModal();
}

function followExportFormat() {
  const format = $('export-format').value;
  if (!exportChoice.backgroundPicked)
    $('export-background').value = sceneRules().whitePictures.includes(format) ? 'white' : 'black';
  const png = format === 'png';
  $('export-width').hidden = $('export-width-label').hidden = !png;
  $('export-note').textContent = format === 'pdf' ? tr('pdfByPrinting') : '';
}

function exportWidth() {
  const asked = Math.round(Number($('export-width').value));
  return Number.isFinite(asked) && asked >= 16 ? Math.min(asked, 16384) : Math.round(mapping.width * 2);
}

// What the module needs for a picture of the view as the canvas shows it.
function pictureOptions(paper) {
  const giving = state.gesture && state.gesture.kind === 'cross' ? state.gesture.at : null;
  return JSON.stringify({
    points: state.show.points,
    lines: state.show.lines,
    circles: state.show.circles,
    showHidden: state.show.hidden,
    givingAt: giving,
    paper,
    picture: { width: mapping.width, height: mapping.height, scale: mapping.scale, cx: mapping.cx, cy: mapping.cy },
  });
}

function exportPicture() {
  const format = $('export-format').value;
  const paper = $('export-background').value === 'white';
  $('export-dialog').close();
  if (format === 'pdf') {
    exportChoice.black = !paper;
    window.print();
    exportChoice.black = false;
    return;
  }
  const name = state.fileName.replace(/\.tsm$/i, '') + '.' + format;
  if (format === 'png') {
    const ratio = exportWidth() / mapping.width;
    pictureCanvas(document.createElement('canvas'), ratio, paper).toBlob((blob) => {
      if (blob)
        download(blob, name);
    }, 'image/png');
  } else {
    const s = state.session;
    const text = format === 'svg' ? s.svg(pictureOptions(paper)) : s.tikz(pictureOptions(paper));
    if (!text) {
      say(tr('cannotDraw'));
      return;
    }
    download(new Blob([text], { type: format === 'svg' ? 'image/svg+xml' : 'text/x-tex' }), name);
  }
  say(tr('exported', name));
}

// The rows of the object list as text: what Copy Step List puts on the
// clipboard.
async function copyStepList() {
  if (!state.session)
    return;
  try {
    await navigator.clipboard.writeText(state.session.stepListText());
    say(tr('copiedSteps'));
  } catch {
    say(tr('copyRefused'));
  }
}

// Before printing, the drawing at printer-like resolution: on white paper
// unless the export asked for black.
function preparePrint() {
  if (state.session)
    pictureCanvas($('print-drawing'), 3, !exportChoice.black);
}

function saveFile() {
  const bytes = state.session.save();
  download(new Blob([bytes], { type: 'application/octet-stream' }), state.fileName);
  say(tr('savedAs', state.fileName));
  keep();
}

// The link carries a copy, not the student's file: the work stays unsaved.
async function share() {
  const bytes = state.session.fileBytes();
  const fragment = await shareFragment(bytes);
  const address = location.origin + location.pathname + location.search + fragment;
  if (address.length > LINK_LIMIT) {
    const size = (address.length / (1024 * 1024)).toFixed(1);
    const text = tr('linkTooLong', size);
    if ((await ask(text, ['save', 'cancel'])) === 'save')
      saveFile();
    else
      say(tr('noLink', size));
    return;
  }
  history.replaceState(null, '', address);
  try {
    await navigator.clipboard.writeText(location.href);
    say(tr('linkCopied'));
  } catch {
    say(tr('linkInAddress'));
  }
}

// Opens the construction the address carries. A link that cannot be read,
// or whose construction cannot be opened, opens nothing and says why.
async function openShared() {
  const shared = await sharedBytes(location.hash);
  if (shared === null)
    return;
  if (shared.error) {
    say(trPage(shared.error));
    return;
  }
  // A file the module reads but that holds no step (an empty or cut link) is
  // no construction either.
  const probe = new state.core.Session();
  let why = '';
  try {
    const result = parse(probe.open(shared.bytes, 'shared.tsm'), { ok: false });
    why = !result.ok ? String(result.error || tr('unexpectedFormat'))
      : probe.stepCount() === 0 ? tr('linkNoSteps') : '';
  } finally {
    probe.delete();
  }
  if (why) {
    say(why);
    return;
  }
  if (!(await askToReplace()))
    return;
  openConstructionBytes(shared.bytes, 'shared.tsm');
}

async function newConstruction() {
  if (!(await askToReplace()))
    return;
  state.session.newConstruction();
  state.exercise = null;
  state.fileName = 'construction.tsm';
  forgetLink();
  afterOpen();
  say('');
}

// ---------------------------------------------------------------- asking

// The page's one question box: resolves with the button pressed ("save",
// "discard", "cancel"); Esc is Cancel. Tests answer it by its buttons.
function ask(text, buttons) {
  const dialog = $('ask');
  $('ask-text').textContent = text;
  for (const name of ['save', 'discard', 'cancel'])
    $(`ask-${name}`).hidden = !buttons.includes(name);
  return new Promise((resolve) => {
    const answer = (name) => {
      dialog.removeEventListener('close', closed);
      for (const name of ['save', 'discard', 'cancel'])
        $(`ask-${name}`).onclick = null;
      if (dialog.open)
        dialog.close();
      resolve(name);
    };
    const closed = () => answer('cancel');
    dialog.addEventListener('close', closed);
    for (const name of buttons)
      $(`ask-${name}`).onclick = () => answer(name);
    dialog.showModal();
    $(`ask-${buttons[0]}`).focus();
  });
}

// Before unsaved work is replaced (New, Open, an exercise, a drop, a link):
// true once it is saved or the student lets it go.
async function askToReplace() {
  if (!state.session.isModified())
    return true;
  const name = state.exercise ? String(state.exercise.title || state.fileName) : state.fileName;
  const answer = await ask(tr('saveChanges', name), ['save', 'discard', 'cancel']);
  if (answer === 'save')
    saveFile();
  return answer !== 'cancel';
}

// ---------------------------------------------------------------- keeping

// After every change: the session's journal, and its base when that is new.
function keep() {
  const s = state.session;
  const record = { token: state.baseToken, journal: s.journal(), modified: s.isModified(),
    fileName: state.fileName, time: Date.now() };
  let base = null;
  if (!state.baseKept) {
    base = { token: state.baseToken, bytes: s.baseBytes() };
    state.baseKept = true;
  }
  keepWork(record, base);
}

function offerKept(offer) {
  state.offer = offer;
  const when = new Date(offer.time);
  $('restore-text').textContent = tr('keptSince', when.toLocaleString(document.documentElement.lang));
  $('restore-offer').hidden = false;
}

async function restoreKept() {
  const offer = state.offer;
  if (!offer || !(await askToReplace()))
    return;
  const result = parse(state.session.restore(offer.bytes, offer.journal), { ok: false });
  $('restore-offer').hidden = true;
  state.offer = null;
  forgetOffer();
  if (!result.ok) {
    say(String(result.error || tr('keptUnreadable')));
    return;
  }
  const check = parse(state.session.exerciseState(), { active: false });
  state.exercise = check.active ? check : null;
  stopPlaying();
  state.gesture = null;
  state.count = 0;
  $('objects').scrollTop = 0;
  // The same base as before, under a name of its own.
  state.baseToken = `${Date.now()}-${Math.random().toString(36).slice(2)}`;
  state.baseKept = false;
  state.fileName = typeof offer.fileName === 'string' ? offer.fileName : 'construction.tsm';
  forgetLink();
  zoomReset();
  refresh();
  say(tr('keptBack'));
}

function discardKept() {
  $('restore-offer').hidden = true;
  state.offer = null;
  forgetOffer();
}

// ---------------------------------------------------------------- commands

// Whether a gesture that changes the construction may begin; the module
// says why not.
function editable() {
  const why = String(state.session.lockText() ?? '');
  if (why) {
    say(why);
    return false;
  }
  return true;
}

// After a change the module may have refused (an exercise keeps its start
// and takes no step twice): the panel follows, or the status line says why.
function changed(done) {
  if (done) {
    say('');
    refresh();
    return;
  }
  // A refused change may still have used up the choice: the pending box
  // shows what the module holds now.
  const why = String(state.session.lastRefusal() ?? '');
  refreshChoice();
  say(why);
}

function run(command) {
  const s = state.session;
  if (!s)
    return;
  switch (command) {
  case 'toggle':
    if (s.toggle()) {
      say('');
      refreshChoice();
      return true;
    }
    // Refused while playback leaves steps out: the module says why.
    if (s.lastRefusal())
      say(String(s.lastRefusal()));
    break;
  case 'construct':
    // Enter and Construct make what a complete tool use makes, as its
    // prompt says.
    changed(toolUseComplete() ? s.constructToolUse() : s.construct());
    break;
  case 'clear':
    if (s.clearChoice()) refreshChoice();
    break;
  case 'delete': {
    const n = chosenStep();
    if (n)
      changed(s.deleteStep(n));
    break;
  }
  case 'hide': {
    const n = chosenStep();
    if (n)
      changed(s.setHidden(n, !stepAt(n).hidden));
    break;
  }
  case 'undo':
    if (s.undo()) refresh();
    break;
  case 'redo':
    if (s.redo()) refresh();
    break;
  default:
    break;
  }
}

function setTool(tool) {
  cancelGesture();
  state.tool = tool;
  for (const button of document.querySelectorAll('.tool'))
    button.setAttribute('aria-pressed', button.dataset.tool === tool ? 'true' : 'false');
  canvas.dataset.tool = tool;
}

function setSwitch(name, on) {
  state.show[name] = on;
  keepSettings({ show: Object.assign({}, state.show) });
  $(`show-${name}`).setAttribute('aria-pressed', on ? 'true' : 'false');
  state.sceneDirty = true;
  requestDraw();
}

// The arrow keys move the chosen given point by a pixel, ten with Shift:
// the module moves it there as one undoable move or, where a step could not
// be made, not at all, and says why.
function nudge(dx, dy, far) {
  const n = chosenStep();
  const step = n ? stepAt(n) : null;
  if (!step || !isGiven(step) || state.gesture)
    return false;
  const at = pointOf(n);
  if (!at)
    return false;
  const d = (far ? 10 : 1) / mapping.scale;
  changed(state.session.moveGiven(n, at[0] + dx * d, at[1] + dy * d, true));
  return true;
}

// With the Cross the arrow keys place a new point: the first shows it in
// the middle of the view, the next move it a pixel (ten with Shift), never
// out of the view; Enter gives it, Esc drops it.
function crossKey(dx, dy, far) {
  if (limited() || (state.gesture && state.gesture.id !== 'keys'))
    return false;
  let at;
  if (state.gesture) {
    const [px, py] = mapping.toScreen(...state.gesture.at);
    const step = far ? 10 : 1;
    at = mapping.toPlane(Math.min(Math.max(px + dx * step, 0), mapping.width - 1),
      Math.min(Math.max(py - dy * step, 0), mapping.height - 1));
  } else {
    at = mapping.toPlane(mapping.width / 2, mapping.height / 2);
  }
  state.gesture = { kind: 'cross', id: 'keys', at };
  $('status-at').textContent = placeText(at[0], at[1]);
  state.sceneDirty = true;
  requestDraw();
  return true;
}

function giveByKeys() {
  const [x, y] = state.gesture.at;
  state.gesture = null;
  changed(state.session.givePoint(x, y));
  requestDraw();
}

// The Cross at (x, y): the module makes a point on the line or circle the
// pick finds there, a given point on empty plane, nothing on a point. A
// finger is coarse: it picks what lies nearest within its reach, at the
// place the Arrow's press would go.
function crossAt(x, y, mouse) {
  let at = [x, y];
  if (!mouse) {
    const reached = parse(state.session.reachedPlace(x, y, TOUCH_REACH / mapping.scale), null);
    if (Array.isArray(reached) && reached.length === 2 && reached.every(Number.isFinite))
      at = reached;
  }
  return state.session.crossAt(x, y, state.session.pickAt(at[0], at[1]));
}

// The plane length of a canvas pixel, by which the module stops a drag (to
// within an eighth of it, and before anything shrinks out of sight).
function dragPixel() {
  return 1 / mapping.scale;
}

// Where step n's point lies, or null.
function pointOf(n) {
  const at = parse(state.session.pointOf(n), null);
  return Array.isArray(at) && at.length === 2 && at.every(Number.isFinite) ? at : null;
}

// ---------------------------------------------------------------- pointer

function eventPoint(event) {
  const rect = canvas.getBoundingClientRect();
  return [event.clientX - rect.left, event.clientY - rect.top];
}

// A plane point as the status line shows it (never "-0.00").
function placeText(x, y) {
  const fixed = (v) => (Math.abs(v) < 0.005 ? 0 : v).toFixed(2);
  return `(${fixed(x)}, ${fixed(y)})`;
}

function showHover(px, py) {
  const [x, y] = mapping.toPlane(px, py);
  $('status-at').textContent = placeText(x, y);
  $('status-obj').textContent = state.session ? String(state.session.hoverText(x, y) ?? '') : '';
}

// Ends whatever the single pointer was doing as if it had not begun.
function cancelGesture() {
  const g = state.gesture;
  state.gesture = null;
  state.pendingDrag = null;
  if (!g)
    return false;
  if (g.kind === 'arrow' && g.dragging) {
    state.session.cancelDrag();
    refresh();
  }
  state.sceneDirty = true;
  requestDraw();
  return true;
}

function onPointerDown(event) {
  if (!state.session)
    return;
  canvas.focus({ preventScroll: true });
  canvas.setPointerCapture(event.pointerId);
  const [px, py] = eventPoint(event);
  state.pointers.set(event.pointerId, [px, py]);
  if (state.pointers.size === 2) {
    // A second finger: the first one's gesture gives way to the pinch.
    cancelGesture();
    const [a, b] = [...state.pointers.values()];
    state.pinch = { distance: Math.hypot(a[0] - b[0], a[1] - b[1]), middle: [(a[0] + b[0]) / 2, (a[1] + b[1]) / 2] };
    return;
  }
  if (state.pointers.size > 2 || state.pinch)
    return;
  event.preventDefault();
  const [x, y] = mapping.toPlane(px, py);
  // The right button toggles the pending object, in every tool (the Hand's
  // and the Magnifier's too: it neither shifts nor zooms).
  // Where it did, the browser's menu stays away; elsewhere it offers "Save
  // image as".
  if (event.button === 2) {
    state.menuTaken = run('toggle') === true;
    return;
  }
  const panning = event.button === 1 || state.tool === 'hand' || state.tool === 'magnifier';
  if (panning) {
    state.gesture = { kind: 'pan', id: event.pointerId, last: [px, py], moved: false, shift: event.shiftKey };
    canvas.classList.add('grabbing');
    return;
  }
  if (event.button !== 0 || !editable())
    return;
  if (state.tool === 'cross') {
    state.gesture = { kind: 'cross', id: event.pointerId, at: [x, y] };
    state.sceneDirty = true;
    requestDraw();
    return;
  }
  // The mouse's second press of a double press is no press of its own: the
  // module decides what it does (on the chosen step, delete it). A finger's
  // double tap is two taps: deleting is the Delete button's.
  const last = state.lastPress;
  const mouse = event.pointerType === 'mouse';
  state.lastPress = mouse ? { time: event.timeStamp, at: [px, py] } : null;
  if (mouse && last && event.timeStamp - last.time < DOUBLE_PRESS_MS && Math.hypot(px - last.at[0], py - last.at[1]) < 5) {
    state.lastPress = null;
    if (state.session.secondPressAt(x, y))
      changed(true);
    return;
  }
  // The Arrow: the module decides what the press does, and says which given
  // point the press may go on to drag. A finger is coarse: the press goes to
  // the place of what lies nearest within its reach, and a drag keeps the
  // finger's offset from it.
  let at = [x, y];
  if (!mouse) {
    const reached = parse(state.session.reachedPlace(x, y, TOUCH_REACH / mapping.scale), null);
    if (Array.isArray(reached) && reached.length === 2 && reached.every(Number.isFinite))
      at = reached;
  }
  const pressed = state.session.pressAt(at[0], at[1]);
  const draggable = state.session.armedDrag();
  state.gesture = { kind: 'arrow', id: event.pointerId, step: draggable, from: [px, py], dragging: false,
    offset: [at[0] - x, at[1] - y], start: DRAG_START[event.pointerType] ?? DRAG_START.mouse };
  // A press chooses (the steps stay) or constructs the pending object: the
  // module's report says which.
  if (pressed) {
    if (parse(state.session.lastChange(), {}).stepsFrom > 0)
      refresh();
    else
      refreshChoice();
  }
  const refusal = String(state.session.lastRefusal() ?? '');
  if (refusal !== '' || pressed)
    say(refusal);
}

function onPointerMove(event) {
  if (!state.session)
    return;
  const [px, py] = eventPoint(event);
  if (state.pointers.has(event.pointerId))
    state.pointers.set(event.pointerId, [px, py]);
  if (state.pinch) {
    if (state.pointers.size < 2)
      return;
    const [a, b] = [...state.pointers.values()];
    const distance = Math.hypot(a[0] - b[0], a[1] - b[1]);
    const middle = [(a[0] + b[0]) / 2, (a[1] + b[1]) / 2];
    if (state.pinch.distance > 0 && distance > 0)
      mapping.zoomAbout(state.pinch.middle[0], state.pinch.middle[1], distance / state.pinch.distance);
    mapping.panBy(middle[0] - state.pinch.middle[0], middle[1] - state.pinch.middle[1]);
    state.pinch = { distance, middle };
    viewChanged();
    return;
  }
  const g = state.gesture;
  const [x, y] = mapping.toPlane(px, py);
  state.cursor = [x, y];
  if (state.cursorByKeys) {
    state.cursorByKeys = false;
    requestDraw();
  }
  if (!g || g.id !== event.pointerId) {
    if (event.pointerType === 'mouse')
      state.hoverAt = [px, py];
    state.pendingHover = [px, py];
    requestDraw();
    return;
  }
  if (g.kind === 'pan') {
    mapping.panBy(px - g.last[0], py - g.last[1]);
    g.moved = g.moved || Math.hypot(px - g.last[0], py - g.last[1]) > 0;
    g.last = [px, py];
    viewChanged();
  } else if (g.kind === 'cross') {
    g.at = [x, y];
    $('status-at').textContent = placeText(x, y);
    state.sceneDirty = true;
    requestDraw();
  } else if (g.kind === 'arrow' && g.step) {
    if (!g.dragging) {
      if (Math.hypot(px - g.from[0], py - g.from[1]) < g.start)
        return;
      state.session.beginDrag(g.step);
      g.dragging = true;
    }
    // One move per frame: the newest position wins.
    state.pendingDrag = [x + g.offset[0], y + g.offset[1]];
    $('status-at').textContent = placeText(x, y);
    requestDraw();
  }
}

function onPointerUp(event) {
  if (!state.session)
    return;
  state.pointers.delete(event.pointerId);
  if (state.pinch) {
    // The pinch ends with its last finger; a finger left on the glass does
    // nothing until it is lifted.
    if (state.pointers.size === 0)
      state.pinch = null;
    return;
  }
  const g = state.gesture;
  if (!g || g.id !== event.pointerId)
    return;
  state.gesture = null;
  canvas.classList.remove('grabbing');
  const [px, py] = eventPoint(event);
  const [x, y] = mapping.toPlane(px, py);
  if (g.kind === 'cross') {
    changed(crossAt(x, y, event.pointerType === 'mouse'));
    requestDraw();
  } else if (g.kind === 'arrow' && g.dragging) {
    let why = $('status-msg').textContent;
    if (state.pendingDrag) {
      const [dx, dy] = state.pendingDrag;
      state.pendingDrag = null;
      const result = parse(state.session.dragToWithin(dx, dy, dragPixel()), { ok: false });
      why = result.ok ? '' : result.why || '';
    }
    state.session.endDrag();
    refresh();
    say(why);
  } else if (g.kind === 'pan' && !g.moved && state.tool === 'magnifier') {
    const step = sceneRules().zoomStep;
    mapping.zoomAbout(px, py, g.shift || event.shiftKey ? 1 / step : step);
    viewChanged();
  }
}

function onPointerCancel(event) {
  state.pointers.delete(event.pointerId);
  if (state.pinch) {
    if (state.pointers.size === 0)
      state.pinch = null;
    return;
  }
  if (state.gesture && state.gesture.id === event.pointerId)
    cancelGesture();
  canvas.classList.remove('grabbing');
}

// The wheel zooms about the pointer (with Ctrl, and a touchpad's pinch, in
// every tool); the Hand's wheel shifts the drawing.
function onWheel(event) {
  event.preventDefault();
  const [px, py] = eventPoint(event);
  const pixels = event.deltaMode === 1 ? 40 : event.deltaMode === 2 ? 400 : 1;
  const dx = event.deltaX * pixels;
  const dy = event.deltaY * pixels;
  if (state.tool === 'hand' && !event.ctrlKey) {
    mapping.panBy(-dx, -dy);
  } else {
    // A wheel notch (100 pixels) zooms by the core's step, to the power of
    // the notches.
    mapping.zoomAbout(px, py, sceneRules().wheelZoomStep ** (-dy / 100));
  }
  viewChanged();
}

// ---------------------------------------------------------------- keys

function onKeyDown(event) {
  // A dialog open (modal) has the keys to itself.
  if (!state.session || document.querySelector('dialog[open]'))
    return;
  const target = event.target;
  const inField = target instanceof HTMLInputElement || target instanceof HTMLTextAreaElement ||
    target instanceof HTMLSelectElement;
  const onButton = target instanceof HTMLButtonElement;
  const ctrl = event.ctrlKey || event.metaKey;
  const key = event.key;
  // A dialog open takes its own keys (Esc closes it).
  if (document.querySelector('dialog[open]'))
    return;
  const row = target instanceof Element ? target.closest('#steps li[data-step]') : null;
  if (row && !ctrl && !event.altKey) {
    if (listKey(event, Number(row.dataset.step)))
      event.preventDefault();
    return;
  }
  let handled = true;
  if (event.altKey && !ctrl && target === canvas && key.startsWith('Arrow')) {
    const d = { ArrowLeft: [-1, 0], ArrowRight: [1, 0], ArrowUp: [0, 1], ArrowDown: [0, -1] }[key];
    handled = d !== undefined && moveCursor(d[0], d[1], event.shiftKey);
  } else if (key === 'F1' && !ctrl && !event.altKey) {
    showHelp();
  } else if (ctrl && !event.altKey) {
    const lower = key.toLowerCase();
    if (lower === 'z' && !event.shiftKey) run('undo');
    else if (lower === 'y' || (lower === 'z' && event.shiftKey)) run('redo');
    else if (lower === 's') saveFile();
    else if (lower === 'o') openPicker();
    else if (lower === 'h' && event.shiftKey) run('hide');
    else if (lower === 'h') showHint();
    else if (lower === 'l') focusInput();
    else if (key === '+' || key === '=') zoomAboutCentre(sceneRules().zoomStep);
    else if (key === '-') zoomAboutCentre(1 / sceneRules().zoomStep);
    else if (key === '0') zoomReset();
    else handled = false;
  } else if (inField || event.altKey) {
    handled = false;
  } else if (key === 'Escape') {
    // Esc puts a dragged point back, else leaves playback (every step shown
    // again), else clears the choice.
    const playing = limited() || state.playTimer !== 0;
    stopPlaying();
    if (!cancelGesture()) {
      if (playing)
        setUpTo(state.count);
      else
        run('clear');
    }
  } else if ((key === 'n' || key === 'N') && target === canvas) {
    stepNear(event.shiftKey);
  } else if (target === canvas && playbackKey(key)) {
    // handled
  } else if (key === 'Delete') {
    run('delete');
  } else if (key === ' ' && !onButton) {
    run('toggle');
  } else if (key === 'Enter' && state.gesture && state.gesture.id === 'keys') {
    giveByKeys();
  } else if (key === 'Enter' && !onButton) {
    run('construct');
  } else if (key.startsWith('Arrow') && !onButton) {
    const d = { ArrowLeft: [-1, 0], ArrowRight: [1, 0], ArrowUp: [0, 1], ArrowDown: [0, -1] }[key];
    handled = d !== undefined && (state.tool === 'cross' ? crossKey(d[0], d[1], event.shiftKey) : nudge(d[0], d[1], event.shiftKey));
  } else {
    handled = false;
  }
  if (handled)
    event.preventDefault();
}

// In the drawing Home and End go to the first and the last step, and the
// left and right arrow keys step through playback while it leaves steps out
// or while they have no point to move.
function playbackKey(key) {
  const movesPoint = () => state.tool === 'cross' || (chosenStep() !== 0 && stepAt(chosenStep()).given);
  let direction;
  if (key === 'Home') direction = 'first';
  else if (key === 'End') direction = 'last';
  else if (key === 'ArrowLeft' && (limited() || !movesPoint())) direction = 'back';
  else if (key === 'ArrowRight' && (limited() || !movesPoint())) direction = 'forward';
  else return false;
  stopPlaying();
  stepUpTo(direction);
  return true;
}

// ---------------------------------------------------------------- input bar

// The module counts characters (code points), a text field UTF-16 units.
function codePointsOf(text, units) {
  return Array.from(text.slice(0, units)).length;
}
function unitsOf(text, codePoints) {
  return Array.from(text).slice(0, codePoints).join('').length;
}

const completions = { words: [], word: '', active: -1 };

function showInputMessage(text, error) {
  const message = $('input-message');
  message.textContent = text || '';
  message.classList.toggle('error', Boolean(error) && Boolean(text));
}

// What the field holds now, read by the module: its error, the step it
// makes pending, and the completions of the word before the caret.
function inputTyped() {
  const s = state.session;
  const field = $('input-line');
  const reading = parse(s.typeLine(field.value), {});
  showInputMessage(reading.read ? '' : String(reading.error ?? ''), true);
  if (parse(s.lastChange(), {}).choiceChanged)
    refreshChoice();
  offerCompletions();
}

function completionAtCaret() {
  const field = $('input-line');
  const caret = field.selectionEnd ?? field.value.length;
  return parse(state.session.completeLine(field.value, codePointsOf(field.value, caret)), {});
}

function offerCompletions() {
  const c = completionAtCaret();
  if (!c.offered) {
    closeCompletions();
    return;
  }
  completions.words = (c.words || []).map(String);
  completions.word = String(c.word ?? '');
  const list = $('input-completions');
  list.replaceChildren(...completions.words.map((word, i) => {
    const item = document.createElement('li');
    item.id = `input-completion-${i}`;
    item.setAttribute('role', 'option');
    item.textContent = word;
    return item;
  }));
  list.hidden = false;
  $('input-line').setAttribute('aria-expanded', 'true');
  markCompletion(0);
}

function markCompletion(i) {
  const items = $('input-completions').children;
  if (items.length === 0)
    return;
  completions.active = (i + items.length) % items.length;
  for (let k = 0; k < items.length; ++k)
    items[k].setAttribute('aria-selected', k === completions.active ? 'true' : 'false');
  items[completions.active].scrollIntoView({ block: 'nearest' });
  $('input-line').setAttribute('aria-activedescendant', items[completions.active].id);
}

function closeCompletions() {
  const list = $('input-completions');
  list.hidden = true;
  list.replaceChildren();
  completions.words = [];
  completions.active = -1;
  $('input-line').setAttribute('aria-expanded', 'false');
  $('input-line').removeAttribute('aria-activedescendant');
}

// Puts `word` in place of the word before the caret and reads the text anew.
function replaceWordBeforeCaret(word) {
  const field = $('input-line');
  const c = completionAtCaret();
  const end = field.selectionEnd ?? field.value.length;
  const start = unitsOf(field.value, c.from ?? codePointsOf(field.value, end));
  field.value = field.value.slice(0, start) + word + field.value.slice(end);
  const caret = start + word.length;
  field.setSelectionRange(caret, caret);
  inputTyped();
}

function takeCompletion(i) {
  const word = completions.words[i];
  if (word === undefined)
    return;
  replaceWordBeforeCaret(word);
  closeCompletions();
}

// Tab with the list closed completes as far as the completions agree and
// offers the rest; false when there is nothing to complete.
function completeByTab() {
  const c = completionAtCaret();
  if (!c.offered)
    return false;
  replaceWordBeforeCaret(String(c.common ?? ''));
  return true;
}

function enterLine() {
  const s = state.session;
  const field = $('input-line');
  const answer = parse(s.enterLine(field.value), {});
  if (answer.done) {
    field.value = '';
    closeCompletions();
    refresh();
    showInputMessage(String(answer.message ?? ''), false);
    return;
  }
  if (parse(s.lastChange(), {}).choiceChanged)
    refreshChoice();
  if (!answer.refused)
    return;
  showInputMessage(String(answer.refused), true);
  if (answer.column > 0) {
    const at = unitsOf(field.value, answer.column - 1);
    field.setSelectionRange(at, at);
  }
}

function recallLine(direction) {
  const field = $('input-line');
  const text = parse(state.session.recallLine(direction, field.value), null);
  if (text === null)
    return;
  field.value = String(text);
  field.setSelectionRange(field.value.length, field.value.length);
  inputTyped();
  closeCompletions();
}

function onInputKey(event) {
  const key = event.key;
  const ctrl = event.ctrlKey || event.metaKey;
  const open = !$('input-completions').hidden;
  let handled = true;
  if (ctrl && !event.altKey && ['z', 'y'].includes(key.toLowerCase())) {
    // With something typed the field undoes its own typing; with nothing
    // typed the page's undo takes the key.
    if (event.target.value !== '')
      event.stopPropagation();
    return;
  }
  if (ctrl || event.altKey) {
    return;
  } else if (open && (key === 'ArrowDown' || key === 'ArrowUp')) {
    markCompletion(completions.active + (key === 'ArrowDown' ? 1 : -1));
  } else if (open && (key === 'Enter' || (key === 'Tab' && !event.shiftKey))) {
    takeCompletion(completions.active);
  } else if (open && key === 'Escape') {
    closeCompletions();
  } else if (key === 'ArrowUp' || key === 'ArrowDown') {
    recallLine(key === 'ArrowUp' ? -1 : +1);
  } else if (key === 'Tab' && !event.shiftKey) {
    handled = completeByTab();
  } else if (key === 'Enter') {
    enterLine();
  } else {
    handled = false;
  }
  if (handled) {
    event.preventDefault();
    event.stopPropagation();
  }
}

function focusInput() {
  const field = $('input-line');
  field.focus();
  field.select();
}

// Place Point: the fields and the refusal in the user's way of writing
// numbers; the module reads them and moves the point, all or nothing.
function numberFormat() {
  const parts = new Intl.NumberFormat(navigator.language).formatToParts(-1.5);
  const part = (type, fallback) => (parts.find((p) => p.type === type) || { value: fallback }).value;
  return { decimal: part('decimal', '.'), minus: part('minusSign', '-') };
}

function openPlacePoint() {
  const n = chosenStep();
  const step = n ? stepAt(n) : null;
  if (!step || !isGiven(step) || !editable())
    return;
  const format = numberFormat();
  const fields = parse(state.session.placeFields(n, format.decimal, format.minus), null);
  if (!fields)
    return;
  state.placing = n;
  $('place-heading').textContent = tr('placeTitle', String(fields.label ?? ''));
  $('place-x').value = String(fields.x ?? '');
  $('place-y').value = String(fields.y ?? '');
  $('place-reason').hidden = true;
  $('place-reason').textContent = '';
  $('place-dialog').showModal();
  $('place-x').focus();
  $('place-x').select();
}

function placePoint() {
  const format = numberFormat();
  const answer = parse(state.session.placePoint(state.placing, $('place-x').value, $('place-y').value,
    format.decimal, format.minus), {});
  if (answer.done) {
    $('place-dialog').close();
    refresh();
    return;
  }
  $('place-reason').textContent = String(answer.refused ?? '');
  $('place-reason').hidden = false;
}

// On a phone the input bar lies in the sheet, which folds and leaves the
// drawing the screen; elsewhere under the drawing.
function placeInputBar() {
  const bar = $('inputbar');
  const phone = window.matchMedia(PHONE).matches;
  if (phone && bar.parentElement !== $('panel-body'))
    $('panel-body').insertBefore(bar, $('construct'));
  else if (!phone && bar.parentElement !== $('view'))
    $('view').appendChild(bar);
  fitCanvas();
}

function wireInput() {
  placeInputBar();
  window.matchMedia(PHONE).addEventListener('change', placeInputBar);
  const field = $('input-line');
  field.addEventListener('input', inputTyped);
  field.addEventListener('keydown', onInputKey);
  field.addEventListener('blur', () => setTimeout(() => {
    if (document.activeElement !== field)
      closeCompletions();
  }, 150));
  const list = $('input-completions');
  // The field keeps the focus while a finger or the mouse takes an entry.
  list.addEventListener('pointerdown', (event) => event.preventDefault());
  list.addEventListener('click', (event) => {
    const item = event.target instanceof Element ? event.target.closest('li[role=option]') : null;
    if (item) {
      takeCompletion([...list.children].indexOf(item));
      field.focus();
    }
  });
  $('btn-place').addEventListener('click', openPlacePoint);
  $('place-ok').addEventListener('click', placePoint);
  $('place-cancel').addEventListener('click', () => $('place-dialog').close());
  for (const id of ['place-x', 'place-y']) {
    $(id).addEventListener('keydown', (event) => {
      if (event.key === 'Enter') {
        event.preventDefault();
        placePoint();
      }
    });
  }
}

// ---------------------------------------------------------------- wiring

function wire() {
  wireTools();
  $('btn-new').addEventListener('click', newConstruction);
  $('btn-open').addEventListener('click', openPicker);
  $('file-input').addEventListener('change', (event) => {
    const file = event.target.files && event.target.files[0];
    if (file)
      openFile(file, true);
    event.target.value = '';
  });
  $('btn-save').addEventListener('click', saveFile);
  $('btn-share').addEventListener('click', share);
  $('btn-exercises').addEventListener('click', showExerciseList);
  $('exercise-list-close').addEventListener('click', () => $('exercise-list').close());
  $('btn-hint').addEventListener('click', showHint);
  $('btn-relations').addEventListener('click', () => setRelationsOpen(!state.relations.open));
  $('relations-list').addEventListener('click', (event) => {
    const button = event.target.closest('button');
    if (button)
      chooseRelation(Number(button.dataset.index));
  });
  $('btn-export').addEventListener('click', openExportDialog);
  $('export-format').addEventListener('change', followExportFormat);
  $('export-background').addEventListener('change', () => { exportChoice.backgroundPicked = true; });
  $('export-save').addEventListener('click', exportPicture);
  $('btn-copy-steps').addEventListener('click', copyStepList);
  $('export-close').addEventListener('click', () => $('export-dialog').close());
  window.addEventListener('beforeprint', preparePrint);
  window.matchMedia('print').addEventListener('change', (event) => {
    if (event.matches)
      preparePrint();
  });
  for (const command of ['undo', 'redo', 'toggle', 'construct', 'clear', 'delete', 'hide'])
    $(`btn-${command}`).addEventListener('click', () => run(command));
  for (const button of document.querySelectorAll('.tool'))
    button.addEventListener('click', () => setTool(button.dataset.tool));
  for (const name of ['points', 'lines', 'circles', 'hidden'])
    $(`show-${name}`).addEventListener('click', () => setSwitch(name, !state.show[name]));
  $('btn-zoom-in').addEventListener('click', () => zoomAboutCentre(sceneRules().zoomStep));
  $('btn-zoom-out').addEventListener('click', () => zoomAboutCentre(1 / sceneRules().zoomStep));
  $('btn-zoom-reset').addEventListener('click', zoomReset);
  $('btn-help').addEventListener('click', showHelp);
  $('btn-about').addEventListener('click', showAbout);
  $('about-close').addEventListener('click', () => $('about-dialog').close());
  $('language').addEventListener('change', (event) => setLanguage(event.target.value));
  $('play-interval').addEventListener('change', (event) => {
    const ms = event.target.value === '' ? NaN : Number(event.target.value);
    if (Number.isFinite(ms))
      playInterval = clampInterval(ms);
    event.target.value = String(playInterval);
    keepSettings({ playInterval });
  });
  window.addEventListener('pagehide', () => keepView(true));

  $('play-first').addEventListener('click', () => { stopPlaying(); stepUpTo('first'); });
  $('play-previous').addEventListener('click', () => { stopPlaying(); stepUpTo('back'); });
  $('play-next').addEventListener('click', () => { stopPlaying(); stepUpTo('forward'); });
  $('play-last').addEventListener('click', () => { stopPlaying(); stepUpTo('last'); });
  $('play-play').addEventListener('click', play);
  // The slider's value is read before anything writes it back.
  $('play-slider').addEventListener('input', (event) => {
    const to = Number(event.target.value);
    stopPlaying();
    setUpTo(to);
  });
  $('restore-yes').addEventListener('click', restoreKept);
  $('restore-no').addEventListener('click', discardKept);

  $('steps').addEventListener('click', (event) => {
    const row = event.target instanceof Element ? event.target.closest('li[data-step]') : null;
    if (row && state.session)
      chooseRow(Number(row.dataset.step));
  });
  $('objects').addEventListener('scroll', () => renderRows(), { passive: true });

  $('panel-toggle').addEventListener('click', () => setPanelOpen($('panel-toggle').getAttribute('aria-expanded') !== 'true'));
  // A phone starts with the sheet folded: the drawing has the screen.
  if (window.matchMedia(PHONE).matches)
    setPanelOpen(false);

  canvas.addEventListener('pointerdown', onPointerDown);
  canvas.addEventListener('pointermove', onPointerMove);
  canvas.addEventListener('pointerup', onPointerUp);
  canvas.addEventListener('pointercancel', onPointerCancel);
  canvas.addEventListener('pointerleave', () => {
    state.hoverAt = null;
    if (!state.gesture)
      $('status-obj').textContent = '';
  });
  canvas.addEventListener('wheel', onWheel, { passive: false });
  canvas.addEventListener('contextmenu', (event) => {
    if (state.menuTaken)
      event.preventDefault();
    state.menuTaken = false;
  });
  document.addEventListener('keydown', onKeyDown);
  wireInput();

  // A file dropped anywhere on the page opens.
  const dropHint = $('drop-hint');
  document.addEventListener('dragover', (event) => {
    if (event.dataTransfer && [...event.dataTransfer.types].includes('Files')) {
      event.preventDefault();
      dropHint.hidden = false;
    }
  });
  document.addEventListener('dragleave', (event) => {
    if (event.relatedTarget === null)
      dropHint.hidden = true;
  });
  document.addEventListener('drop', (event) => {
    event.preventDefault();
    dropHint.hidden = true;
    const file = event.dataTransfer && event.dataTransfer.files[0];
    if (file && state.session && !document.querySelector('dialog[open]'))
      openFile(file);
  });

  window.addEventListener('hashchange', openShared);
  window.addEventListener('beforeunload', (event) => {
    if (state.session && state.session.isModified()) {
      event.preventDefault();
      event.returnValue = '';
    }
  });
  new ResizeObserver(fitCanvas).observe(canvas);
}

// The style sheet's phone layout, where the panel is a sheet that folds.
const PHONE = '(max-width: 600px), (pointer: coarse) and (max-height: 500px)';

function setPanelOpen(open) {
  $('panel-toggle').setAttribute('aria-expanded', open ? 'true' : 'false');
  $('panel-body').hidden = !open;
  fitCanvas();
}

// The page, the module and the exercises kept for a visit without a network.
function keepForOffline() {
  if ('serviceWorker' in navigator && /^https?:$/.test(location.protocol))
    navigator.serviceWorker.register('sw.js').catch(() => {});
}

// Open… asks about unsaved work before the file picker shows.
async function openPicker() {
  if (await askToReplace())
    $('file-input').click();
}

// The browser's languages, most preferred first.
function browserLanguages() {
  const list = navigator.languages && navigator.languages.length ? navigator.languages : [navigator.language || 'en'];
  return Array.from(list).filter((tag) => typeof tag === 'string');
}

// The languages the site has catalogues of (lang/index.json); none when it
// cannot be had.
async function catalogueLanguages() {
  try {
    const response = await fetch('lang/index.json');
    const json = response.ok ? await response.json() : null;
    const list = json && Array.isArray(json.languages) ? json.languages : [];
    return list.filter((language) => typeof language === 'string');
  } catch (error) {
    return [];
  }
}

// The core's sentences and the page's texts in the language the switch
// names, or as the browser: the first of its languages the site has a
// catalogue of, as the core's ChooseLanguage picks it through the module.
// The document says its language. English where none fits or the catalogue cannot be had.
async function installCatalogue(available) {
  let language = '';
  try {
    const wanted = state.languageSetting;
    if (wanted !== 'en')
      language = state.core.chooseLanguage(wanted ? [wanted] : browserLanguages(), await available);
    if (language) {
      const response = await fetch(`lang/${language}.json`);
      if (!response.ok || state.core.setTranslations(await response.text()) !== '')
        language = '';
    }
  } catch (error) {
    // Offline without a kept copy, or a catalogue the module refuses: the
    // English texts.
    language = '';
  }
  if (!language)
    state.core.clearTranslations();
  state.language = language;
  document.documentElement.lang = language ? language.replace('_', '-') : 'en';
  translatePage();
  if (state.session)
    renderToolUse();
}

// The switch: the page's texts change in place; an exercise open keeps the
// language it was opened in.
async function setLanguage(setting) {
  state.languageSetting = setting;
  $('language').value = setting;
  keepSettings({ language: setting });
  if (!state.core)
    return;
  await installCatalogue(catalogueLanguages());
  // The exercise list is made again, with its titles in the new language.
  $('exercise-items').replaceChildren();
  if (state.session)
    refresh();
}

// The manuals served with the page (manual/), English and these.
const MANUALS = ['de', 'fr'];

// The manual in the page's language, at its section on the page, in a tab of
// its own so the work stays as it is.
function showHelp() {
  const file = MANUALS.includes(state.language) ? `manual_${state.language}.html` : 'manual.html';
  window.open(`manual/${file}#page`, '_blank');
}

function showAbout() {
  $('about-version').textContent = tr('version', state.core ? state.core.version() : '');
  $('about-dialog').showModal();
  $('about-close').focus();
}

// ---------------------------------------------------------------- compound tools

// The use going on (the module's): its title and prompt in the bar over the
// drawing and in the pending box, its inputs and preview in the scene.
function renderToolUse() {
  const use = parse(state.session.toolUse(), { active: false });
  $('tool-use').hidden = !use.active;
  $('btn-tools').setAttribute('aria-pressed', use.active ? 'true' : 'false');
  if (!use.active) {
    $('tool-use-title').textContent = '';
    $('tool-prompt').textContent = '';
    return;
  }
  const title = String(use.title ?? '');
  const prompt = String(use.prompt ?? '');
  $('tool-use-title').textContent = title;
  if ($('tool-prompt').textContent !== prompt)
    $('tool-prompt').textContent = prompt;
  $('pending-label').textContent = title;
  $('pending-text').textContent = prompt;
  $('btn-clear').disabled = false;
  $('btn-construct').disabled = !use.complete || limited();
}

function toolUseComplete() {
  return parse(state.session.toolUse(), { active: false }).complete === true;
}

// The menu is made afresh each time it opens: the titles in the page's
// language, and what the open exercise offers now.
function openToolMenu() {
  const menu = $('tool-menu');
  const tools = parse(state.session ? state.session.tools() : '[]', []);
  const items = [];
  for (const tool of Array.isArray(tools) ? tools : []) {
    const title = String(tool.title ?? tool.name ?? '');
    const item = document.createElement('button');
    item.type = 'button';
    item.className = 'tool-item';
    item.dataset.tool = String(tool.name ?? '');
    item.textContent = title;
    if (!tool.allowed) {
      // Focusable still, so that its reason is read and shown on a press.
      item.setAttribute('aria-disabled', 'true');
      const why = tr('toolNotAllowed', title);
      item.title = why;
      const reason = document.createElement('span');
      reason.className = 'why';
      reason.textContent = why;
      item.append(reason);
    }
    items.push(item);
  }
  menu.replaceChildren(...items);
  const button = $('btn-tools');
  const box = button.getBoundingClientRect();
  menu.hidden = false;
  const width = menu.offsetWidth;
  menu.style.left = `${Math.max(4, Math.min(box.left, window.innerWidth - width - 4))}px`;
  menu.style.top = `${box.bottom + 2}px`;
  button.setAttribute('aria-expanded', 'true');
  if (items.length > 0)
    items[0].focus();
}

function closeToolMenu(refocus) {
  const menu = $('tool-menu');
  if (menu.hidden)
    return;
  menu.hidden = true;
  $('btn-tools').setAttribute('aria-expanded', 'false');
  if (refocus)
    $('btn-tools').focus();
}

function startToolUse(item) {
  const s = state.session;
  if (!s)
    return;
  if (item.getAttribute('aria-disabled') === 'true') {
    say(item.title);
    return;
  }
  closeToolMenu(false);
  if (!s.startTool(item.dataset.tool)) {
    say(String(s.lastRefusal() ?? ''));
    return;
  }
  // The inputs are chosen as steps are: with the Arrow.
  setTool('arrow');
  refreshChoice();
  $('drawing').focus();
}

function cancelToolUse() {
  const s = state.session;
  if (s && s.cancelToolUse())
    refreshChoice();
}

function wireTools() {
  const button = $('btn-tools');
  const menu = $('tool-menu');
  button.addEventListener('click', () => {
    if (menu.hidden)
      openToolMenu();
    else
      closeToolMenu(true);
  });
  menu.addEventListener('click', (event) => {
    const item = event.target.closest('.tool-item');
    if (item)
      startToolUse(item);
  });
  menu.addEventListener('keydown', (event) => {
    const items = [...menu.querySelectorAll('.tool-item')];
    const at = items.indexOf(document.activeElement);
    let to = -1;
    if (event.key === 'Escape') {
      closeToolMenu(true);
    } else if (event.key === 'ArrowDown') {
      to = (at + 1) % items.length;
    } else if (event.key === 'ArrowUp') {
      to = (at - 1 + items.length) % items.length;
    } else if (event.key === 'Home') {
      to = 0;
    } else if (event.key === 'End') {
      to = items.length - 1;
    } else {
      return;
    }
    event.preventDefault();
    event.stopPropagation();
    if (to >= 0 && items[to])
      items[to].focus();
  });
  // A press elsewhere, or the focus leaving, closes the menu.
  document.addEventListener('pointerdown', (event) => {
    if (!menu.hidden && !menu.contains(event.target) && event.target !== button)
      closeToolMenu(false);
  });
  menu.addEventListener('focusout', (event) => {
    if (event.relatedTarget && !menu.contains(event.relatedTarget) && event.relatedTarget !== button)
      closeToolMenu(false);
  });
  $('btn-tool-cancel').addEventListener('click', cancelToolUse);
}

// The built-in compound tools, from the site's tools/ and its index (as
// tools/web.sh lays them out); the module reads and checks each file. The
// page works on without them (offline with no kept copy): a kept journal
// that used one then cannot be replayed and says so.
async function loadTools(session) {
  let files = [];
  try {
    const response = await fetch('tools/index.json');
    const index = response.ok ? await response.json() : null;
    files = (index && Array.isArray(index.tools) ? index.tools : [])
      .filter((file) => typeof file === 'string' && /^[A-Za-z0-9._-]+\.tsmt$/.test(file));
  } catch (error) {
    return;
  }
  const fetched = await Promise.all(files.map(async (file) => {
    try {
      const response = await fetch(`tools/${file}`);
      return response.ok ? new Uint8Array(await response.arrayBuffer()) : null;
    } catch (error) {
      return null;
    }
  }));
  for (const bytes of fetched)
    if (bytes)
      session.addTool(bytes);
}

async function start() {
  keepForOffline();
  wire();
  setTool('arrow');
  // Opened from a file on disk (boot.js has said what to do).
  if (location.protocol === 'file:')
    return;
  if (typeof window.TesmarCore !== 'function') {
    say('The Tesmar module is missing: build the site with tools/web.sh.');
    document.body.dataset.ready = 'error';
    return;
  }
  // Work an earlier visit left unsaved is set aside as the offer before this
  // visit keeps anything of its own: nothing acts before there is a session.
  const offered = takeOffer();
  const available = catalogueLanguages();
  const settings = readSettings();
  state.languageSetting = settings.language || '';
  $('language').value = state.languageSetting;
  try {
    state.core = await window.TesmarCore();
    // Before the first text the core says.
    await installCatalogue(available);
    useRules(JSON.parse(state.core.sceneRules()));
    usePlaybackRules(JSON.parse(state.core.playbackRules()));
    const { intervalLeast, intervalMost, intervalDefault } = playbackRules();
    playInterval = clampInterval(settings.playInterval ?? intervalDefault);
    $('play-interval').min = String(intervalLeast);
    $('play-interval').max = String(intervalMost);
    $('play-interval').value = String(playInterval);
    useLetters(JSON.parse(state.core.letterTexts()));
    const offer = await offered;
    state.session = new state.core.Session();
    await loadTools(state.session);
    state.offer = offer;
  } catch (error) {
    say(`The Tesmar module cannot start: ${String(error && error.message ? error.message : error)}`);
    document.body.dataset.ready = 'error';
    return;
  }
  state.session.newConstruction();
  document.title = `Tesmar ${String(state.core.version ? state.core.version() : '')}`.trim();
  state.baseToken = `${Date.now()}-${Math.random().toString(36).slice(2)}`;
  const offer = state.offer;
  for (const control of document.querySelectorAll('button, input, select'))
    control.disabled = false;
  document.body.classList.remove('loading');
  fitCanvas();
  for (const [name, on] of Object.entries(settings.show || {}))
    setSwitch(name, on);
  restoreView(settings.view);
  refresh();
  say('');
  if (offer)
    offerKept(offer);
  await openShared();
  document.body.dataset.ready = '1';
  prepare();
}

// Calls step(deadline) when the page is idle (or after `wait` ms at the
// latest, where given).
function whenIdle(step, wait = 0) {
  if (window.requestIdleCallback)
    window.requestIdleCallback(step, wait > 0 ? { timeout: wait } : undefined);
  else
    setTimeout(() => step({ timeRemaining: () => 10 }), 0);
}

// While the page waits for the user, a moment at a time: the module runs a
// made-up construction through opening and drawing a few times (the browser
// compiles its code well only once it has run), then the letters are
// measured and drawn once. A long file opened after that opens in half the
// time.
const PREPARE_ROUNDS = 3;
function prepare() {
  let rounds = 0;
  const round = () => {
    state.core.prepare();
    if (++rounds < PREPARE_ROUNDS)
      whenIdle(round);
    else
      prepareLetters(whenIdle, mapping, window.devicePixelRatio || 1);
  };
  whenIdle(round);
}

start();
