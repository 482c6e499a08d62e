// Times the core as WebAssembly under node: the open of the 100,000-step
// chain, its step list and its scene, and the web module's size gzipped.
//   node --no-experimental-fetch bench/web/open-chain.js BUILD_FOLDER
// (BUILD_FOLDER: build-web, after `bash tools/web.sh build` and a build of
// the target tesmar-core-node.)
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');

const build = path.resolve(process.argv[2] || 'build-web');
const TesmarCore = require(path.join(build, 'web/core/tesmar-core-node.js'));

function median(times) {
  const sorted = [...times].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

function time(runs, fn) {
  const times = [];
  for (let i = 0; i < runs; ++i) {
    const start = process.hrtime.bigint();
    fn();
    times.push(Number(process.hrtime.bigint() - start) / 1e6);
  }
  return median(times);
}

TesmarCore().then((core) => {
  const bytes = core.turnChainFile(100000);
  const s = new core.Session();
  const open = time(15, () => {
    const answer = JSON.parse(s.open(bytes, 'chain.tsm'));
    if (!answer.ok) throw new Error('the chain did not open');
  });
  if (s.stepCount() !== 100000) throw new Error('the chain has ' + s.stepCount() + ' steps');
  const steps = time(5, () => s.steps());
  const scene = time(5, () => s.scene('{}'));
  const floats = time(5, () => s.sceneFloat32('{}'));
  s.delete();
  const size = (name) => {
    const data = fs.readFileSync(path.join(build, 'web/core', name));
    return [data.length, zlib.gzipSync(data, { level: 9 }).length];
  };
  const [wasm, wasmGz] = size('tesmar-core.wasm');
  const [js, jsGz] = size('tesmar-core.js');
  console.log(`open of the 100,000-step chain: ${open.toFixed(1)} ms (median of 15)`);
  console.log(`steps() as JSON: ${steps.toFixed(1)} ms; scene() as JSON: ${scene.toFixed(1)} ms; sceneFloat32(): ${floats.toFixed(1)} ms`);
  console.log(`module: ${wasm + js} bytes, ${wasmGz + jsGz} gzipped -9 (wasm ${wasmGz}, js ${jsGz})`);
});
