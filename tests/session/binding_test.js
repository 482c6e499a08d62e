// The module's binding under node: bytes in and out as Uint8Array, answers
// as JSON, the same results as the desktop's files.
//   node --no-experimental-fetch tests/session/binding_test.js BUILD_FOLDER
const assert = require('assert');
const { execFileSync } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');

const root = path.resolve(__dirname, '../..');
const build = path.resolve(process.argv[2] || path.join(root, 'build-web'));
const TesmarCore = require(path.join(build, 'web/core/tesmar-core-node.js'));
const data = path.join(root, 'tests/data');

const checks = [];
function check(name, fn) {
  checks.push([name, fn]);
}

check('a desktop file opens and saves to the same bytes', (core) => {
  const s = new core.Session();
  const file = new Uint8Array(fs.readFileSync(path.join(data, 'groups.tsm')));
  assert.deepStrictEqual(JSON.parse(s.open(file, 'groups.tsm')), { ok: true, skipped: '' });
  // The rows `tesmar-cli show --json` gives, field for field.
  const shown = JSON.parse(fs.readFileSync(path.join(data, 'groups.json'), 'utf8'));
  assert.deepStrictEqual(JSON.parse(s.steps()), shown.steps);
  const saved = s.save();
  assert.ok(saved instanceof Uint8Array);
  assert.deepStrictEqual(Buffer.from(saved), Buffer.from(file));
  s.delete();
});

check('a file that is no construction changes nothing', (core) => {
  const s = new core.Session();
  const answer = JSON.parse(s.open(new Uint8Array([1, 2, 3]), 'x.tsm'));
  assert.deepStrictEqual(answer, { ok: false, error: 'Unexpected file format.' });
  assert.strictEqual(s.stepCount(), 2);
  s.delete();
});

check('a move made whole or not at all, a double press and the change report', (core) => {
  const s = new core.Session();
  assert.ok(s.pressAt(0, 0) && s.pressAt(1, 0) && s.toggle() && s.construct());
  // B onto A: the circle about A through B cannot be made there.
  assert.strictEqual(s.moveGiven(2, 0, 0, true), false);
  assert.strictEqual(s.lastRefusal(), 'Stopped: step 3, cAB, could not be made further on (its two points would coincide).');
  assert.strictEqual(JSON.parse(s.lastChange()).done, false);
  assert.deepStrictEqual(JSON.parse(s.pointOf(2)), [1, 0]);
  assert.ok(s.moveGiven(2, 0, 2, false));
  assert.strictEqual(JSON.parse(s.lastChange()).stepsFrom, 2);
  assert.strictEqual(s.undoText(), 'Move pB');
  assert.ok(s.choose(2) && s.secondPressAt(0, 2));
  assert.strictEqual(s.stepCount(), 1);
  s.delete();
});

check('pressing, dragging and undoing', (core) => {
  const s = new core.Session();
  assert.ok(s.pressAt(0, 0) && s.pressAt(1, 0) && s.toggle() && s.construct());
  assert.ok(s.pressAt(1, 0));
  assert.strictEqual(s.armedDrag(), 2);
  assert.strictEqual(s.undoText(), 'Construct Circ(pA,pB)');
  assert.ok(s.beginDrag(2));
  assert.deepStrictEqual(JSON.parse(s.dragTo(0, 2)), { ok: true, moved: true, why: '' });
  assert.ok(s.endDrag());
  assert.deepStrictEqual(JSON.parse(s.pointOf(2)), [0, 2]);
  assert.strictEqual(s.pointOf(3), 'null');
  // A small view about B: the circle through B and B show, A is far off.
  const view = { width: 100, height: 100, scale: 1000, cx: 0, cy: 2, margin: 10, labelMargin: 50 };
  const steps = s.sceneFloat32(JSON.stringify({ part: 'base', view })).filter((v, i) => i % 13 === 5);
  assert.deepStrictEqual(Array.from(steps), [3, 2]);
  const circle = JSON.parse(s.scene('{}')).items.find((item) => item.shape === 'circle');
  assert.strictEqual(circle.r, 2);
  assert.ok(s.undo());
  assert.strictEqual(JSON.parse(s.scene('{}')).items.find((item) => item.shape === 'circle').r, 1);
  assert.strictEqual(s.redoText(), 'Move pB');
  const floats = s.sceneFloat32('{}');
  assert.ok(floats instanceof Float32Array);
  assert.strictEqual(floats.length % 13, 0);
  s.delete();
});

check('an exercise from the pack is solved', (core) => {
  const s = new core.Session();
  const bytes = new Uint8Array(fs.readFileSync(path.join(root, 'exercises/03-equilateral.tsme')));
  const opened = JSON.parse(s.openExercise(bytes, '03-equilateral.tsme', 'de'));
  assert.ok(opened.ok, opened.error);
  assert.notStrictEqual(opened.title, JSON.parse(s.openExercise(bytes, '03-equilateral.tsme', '')).title);
  assert.ok(s.choose(1) && s.choose(2) && s.toggle() && s.construct());
  assert.ok(s.choose(2) && s.choose(1) && s.construct());
  assert.ok(s.choose(4) && s.choose(3) && s.construct());  // the crossing above AB
  assert.ok(s.choose(1) && s.choose(5) && s.construct());
  assert.ok(s.choose(2) && s.choose(5) && s.construct());
  const state = JSON.parse(s.exerciseState());
  assert.ok(state.active);
  assert.ok(state.solved, state.missing);
  s.delete();
});

check('the scene of 2,000 points with every switch on is bounded and said', (core) => {
  const s = new core.Session();
  for (let i = 0; i < 1998; ++i)
    assert.ok(s.givePoint(Math.cos(i * 0.7) * (0.5 + i / 1000), Math.sin(i * 0.7) * (0.5 + i / 1000)));
  const options = JSON.stringify({ points: true, lines: true, circles: true });
  const items = JSON.parse(s.scene(options)).items;
  // 2,000 points, and the lines and circles of the latest 45 of them.
  assert.strictEqual(items.length, 2000 + 45 * 44 / 2 + 45 * 44);
  assert.strictEqual(s.sceneFloat32(options).length, items.length * 13);
  assert.strictEqual(s.prospectiveShortfall(options),
                     'Prospective objects are shown for the last 45 of 2000 points only.');
  assert.strictEqual(s.prospectiveShortfall(JSON.stringify({ lines: false })), '');
  s.delete();
});

check('kept work comes back through the binding: base bytes out, journal and bytes in', (core) => {
  const s = new core.Session();
  const file = new Uint8Array(fs.readFileSync(path.join(data, 'groups.tsm')));
  assert.ok(JSON.parse(s.open(file, 'groups.tsm')).ok);
  assert.ok(s.choose(1) && s.choose(2) && s.construct());
  const shared = s.fileBytes();
  assert.ok(s.isModified());
  const base = s.baseBytes();
  assert.ok(base instanceof Uint8Array);
  assert.deepStrictEqual(Buffer.from(base), Buffer.from(file));
  const restored = new core.Session();
  assert.deepStrictEqual(JSON.parse(restored.restore(base, s.journal())), { ok: true, error: '' });
  assert.deepStrictEqual(Buffer.from(restored.fileBytes()), Buffer.from(shared));
  assert.strictEqual(restored.undoText(), s.undoText());
  assert.ok(restored.isModified());
  restored.setPlayback(2);
  assert.ok(restored.isPlaybackLimited());
  assert.ok(!restored.choose(1));
  assert.strictEqual(restored.lastRefusal(), restored.lockText());
  s.delete();
  restored.delete();
});

check('the core speaks the language of the catalogue made from the translations', (core) => {
  assert.strictEqual(core.chooseLanguage(['de-AT', 'en'], ['de', 'fr']), 'de');
  assert.strictEqual(core.chooseLanguage(['en-US', 'de'], ['de', 'fr']), '');
  const out = path.join(fs.mkdtempSync(path.join(os.tmpdir(), 'tesmar-lang-')), 'de.json');
  execFileSync('python3', [path.join(root, 'tools/ts-catalogue.py'), path.join(root, 'translations/tesmar_de.ts'), out]);
  assert.strictEqual(core.setTranslations(fs.readFileSync(out, 'utf8')), '');
  const s = new core.Session();
  const file = new Uint8Array(fs.readFileSync(path.join(data, 'skipped_shifts.tsm')));
  const german = '6 der 13 Einträge von skipped_shifts.tsm ließen sich nicht konstruieren und wurden weggelassen ' +
    '(Einträge 3, 7, 8, 9, 10, 13).';
  assert.strictEqual(JSON.parse(s.open(file, 'skipped_shifts.tsm')).skipped, german);
  // The page's own texts by their context and source; one the catalogue
  // lacks stays as it is.
  assert.strictEqual(core.translate('Command', '&Undo\tCtrl+Z', -1), '&Rückgängig\tCtrl+Z');
  assert.strictEqual(core.translate('Page', 'Step %1 of %2', -1), 'Step %1 of %2');
  assert.strictEqual(core.translate('CMainFrame', 'Step %1 of %2', -1), 'Schritt %1 von %2');
  // A catalogue that cannot be read leaves the one installed.
  assert.notStrictEqual(core.setTranslations('{"contexts": '), '');
  assert.strictEqual(JSON.parse(s.open(file, 'skipped_shifts.tsm')).skipped, german);
  // An empty one gives English again.
  assert.strictEqual(core.setTranslations('{"plural": {"singular": [1]}, "contexts": {}}'), '');
  assert.match(JSON.parse(s.open(file, 'skipped_shifts.tsm')).skipped, /^6 of the 13 records/);
  // Cleared, as the switch does for English: the English texts.
  assert.strictEqual(core.setTranslations(fs.readFileSync(out, 'utf8')), '');
  core.clearTranslations();
  assert.match(JSON.parse(s.open(file, 'skipped_shifts.tsm')).skipped, /^6 of the 13 records/);
  assert.strictEqual(core.translate('Command', '&Undo\tCtrl+Z', -1), '&Undo\tCtrl+Z');
  s.delete();
  fs.rmSync(path.dirname(out), { recursive: true });
});

check('relations come as rows with their steps, and their highlight as floats', (core) => {
  const s = new core.Session();
  // The circles about A and B through each other, the line through their
  // crossings and AB: perpendicular.
  const make = (a, b, label) => {
    assert.ok(s.choose(a) && s.choose(b));
    for (let i = 0; i < 3 && JSON.parse(s.pending()).label !== label; ++i)
      s.toggle();
    assert.ok(s.construct(), label);
  };
  make(1, 2, 'cAB');
  make(2, 1, 'cBA');
  make(3, 4, 'pC');
  make(4, 3, 'pD');
  make(5, 6, 'lCD');
  make(1, 2, 'lAB');
  assert.ok(s.relationsAllowed());
  const answer = JSON.parse(s.relations());
  const row = answer.rows.find((r) => r.text === 'lAB is perpendicular to lCD — always');
  assert.ok(row, s.relations());
  assert.deepStrictEqual(row.steps, [8, 7]);
  const floats = s.highlightFloat32(JSON.stringify(row.steps));
  assert.ok(floats instanceof Float32Array);
  assert.deepStrictEqual(Array.from(floats.filter((v, i) => i % 13 === 5)), [8, 7]);
  s.delete();
});

check('letters read as every label is shown: the code page, controls as pictures', (core) => {
  const letters = JSON.parse(core.letterTexts());
  assert.strictEqual(letters.length, 256);
  for (const [byte, text] of [[0, ''], [0x41, 'A'], [0x80, '\u20ac'], [0x81, '\ufffd'], [0x1b, '\u2190'],
    [0x7f, '\u2302'], [0xe9, '\u00e9']])
    assert.strictEqual(letters[byte], text, `letter ${byte}`);
});

check('a tool of a name already offered is refused, saying so', (core) => {
  const s = new core.Session();
  const bytes = new Uint8Array(fs.readFileSync(path.join(root, 'builtin-tools/PerpBisector.tsmt')));
  assert.strictEqual(JSON.parse(s.addTool(bytes)).ok, true);
  assert.deepStrictEqual(JSON.parse(s.addTool(bytes)), { ok: false, error: 'PerpBisector: a tool has that name' });
  assert.strictEqual(JSON.parse(s.tools()).length, 1);
  s.delete();
});

check('a tool added from its bytes, used through presses, and playback over it', (core) => {
  const s = new core.Session();
  const bytes = new Uint8Array(fs.readFileSync(path.join(root, 'builtin-tools/PerpBisector.tsmt')));
  assert.deepStrictEqual(JSON.parse(s.addTool(bytes)), { ok: true, error: '', name: 'PerpBisector' });
  assert.strictEqual(JSON.parse(s.tools())[0].name, 'PerpBisector');
  assert.ok(s.startTool('PerpBisector') && s.pressAt(0, 0) && s.pressAt(1, 0));
  assert.strictEqual(JSON.parse(s.toolUse()).complete, true);
  // The chosen part draws the use: its two inputs and the bisector x = 0.5
  // it would make, in the scene and in its floats alike.
  const chosen = JSON.parse(s.scene(JSON.stringify({ part: 'chosen' }))).items;
  assert.deepStrictEqual(chosen.map((item) => item.shape), ['point', 'point', 'line']);
  const bisector = chosen[2];
  assert.ok(Math.abs(bisector.ax - 0.5) < 1e-9 && Math.abs(bisector.bx - 0.5) < 1e-9, JSON.stringify(bisector));
  assert.strictEqual(s.sceneFloat32(JSON.stringify({ part: 'chosen' })).length, 3 * 13);
  assert.ok(s.pressAt(3, 3));
  assert.strictEqual(s.stepCount(), 7);
  assert.strictEqual(s.undoText(), 'Construct PerpBisector(pA,pB)');
  assert.ok(s.stepPlayback('back'));
  assert.strictEqual(s.playback(), 2);
  s.delete();
});

TesmarCore().then((core) => {
  let failed = 0;
  for (const [name, fn] of checks) {
    try {
      fn(core);
      console.log(`[       OK ] ${name}`);
    } catch (e) {
      ++failed;
      console.log(`[  FAILED  ] ${name}\n${e.stack}`);
    }
  }
  console.log(`${checks.length - failed} of ${checks.length} binding checks passed`);
  process.exitCode = failed ? 1 : 0;
});
