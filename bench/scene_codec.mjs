// Scene codec throughput on both builds, side by side: decode and re-encode
// the large scene through lab_open_scene + lab_scene_json in wasm, and the
// same work natively through the Google Benchmark program.
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { Engine } from '../engine/tests/wasm/engine.mjs';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..');
const scenePath = execFileSync('node', [path.join(root, 'bench/make_large_scene.mjs')]).toString().trim();
const text = fs.readFileSync(scenePath, 'utf8');
const bytes = Buffer.byteLength(text);

const engine = new Engine();
const runs = 30;
for (let i = 0; i < 3; i++) engine.callText('lab_open_scene', text);
const start = process.hrtime.bigint();
for (let i = 0; i < runs; i++) {
  if (engine.callText('lab_open_scene', text) !== 0) throw new Error(engine.resultText());
  engine.x.lab_scene_json();
}
const seconds = Number(process.hrtime.bigint() - start) / 1e9;
const wasmMBs = (bytes * runs) / seconds / 1e6;

const native = JSON.parse(execFileSync(path.join(root, 'build/native/bench/scene_codec_bench'),
  ['--benchmark_format=json', '--benchmark_min_time=1'], { env: { ...process.env, LAB_BENCH_SCENE: scenePath } }));
const nativeMBs = native.benchmarks[0].bytes_per_second / 1e6;

console.log(`scene codec, ${(bytes / 1e6).toFixed(2)} MB scene (lab_open_scene + lab_scene_json)`);
console.log(`  native ${nativeMBs.toFixed(1)} MB/s   wasm ${wasmMBs.toFixed(1)} MB/s   wasm/native ${(wasmMBs / nativeMBs).toFixed(2)}`);
