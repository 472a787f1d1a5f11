// The round trip of a describe_scene call for a 50-body scene: from the MCP
// SDK client through the shell's endpoint, the page and the engine and back,
// beside the engine's own time for the same call (the wasm build under node).
// Starts the real shell under its own Xvfb display.
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import net from 'node:net';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { Client } from '@modelcontextprotocol/sdk/client/index.js';
import { StreamableHTTPClientTransport } from '@modelcontextprotocol/sdk/client/streamableHttp.js';
import { Engine } from '../engine/tests/wasm/engine.mjs';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..');
const CALLS = 300;
const WARM_UP = 30;
const call = { name: 'describe_scene', arguments: {} };

// Fifty bodies on a ground: boxes and balls in rows, a spring between neighbours.
function sceneText() {
  const file = JSON.parse(fs.readFileSync(path.join(root, 'content/scenes/falling-ball.psim'), 'utf8'));
  const [ground, template] = file.scene.bodies;
  file.scene.bodies = [ground];
  file.scene.joints = [];
  for (let i = 0; i < 49; i++) {
    const b = structuredClone(template);
    b.id = `00000000-0000-4000-8000-${String(i).padStart(12, '0')}`;
    b.name = `Body ${i}`;
    b.shape = i % 2 ? { type: 'rectangle', width: 0.4, height: 0.3 } : { type: 'circle', radius: 0.2 };
    b.transform = { position: { x: (i % 10) * 0.6 - 3, y: Math.floor(i / 10) * 0.6 + 0.5 }, angle: 0 };
    file.scene.bodies.push(b);
  }
  return JSON.stringify(file);
}

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const percentile = (values, p) => [...values].sort((a, b) => a - b)[Math.floor(values.length * p)];

function engineTimes(text) {
  const engine = new Engine();
  if (engine.callText('lab_open_scene', text) !== 0) throw new Error(engine.resultText());
  const json = JSON.stringify({ tool: 'describe_scene' });
  const times = [];
  for (let i = 0; i < WARM_UP + CALLS; i++) {
    const start = performance.now();
    engine.callText('lab_assistant', json);
    engine.resultText();
    if (i >= WARM_UP) times.push(performance.now() - start);
  }
  return times;
}

function freePort() {
  return new Promise((resolve) => {
    const server = net.createServer().listen(0, '127.0.0.1', () => {
      const { port } = server.address();
      server.close(() => resolve(port));
    });
  });
}

async function roundTrips(sceneFile, port) {
  const home = fs.mkdtempSync(path.join(os.tmpdir(), 'mcp-bench-'));
  const env = { ...process.env, HOME: home, XDG_CONFIG_HOME: `${home}/.config`, XDG_DATA_HOME: `${home}/.local/share`,
    XDG_CACHE_HOME: `${home}/.cache`, NO_AT_BRIDGE: '1', TESSARY_MCP: String(port) };
  const shell = spawn('xvfb-run', ['-a', '-s', '-screen 0 1400x900x24', path.join(root, 'build/native/shell/tessary'), sceneFile],
    { env, stdio: 'ignore', detached: true });
  try {
    let client;
    for (let i = 0; i < 500 && !client; i++) {
      try {
        const c = new Client({ name: 'bench', version: '1.0.0' });
        await c.connect(new StreamableHTTPClientTransport(new URL(`http://127.0.0.1:${port}/mcp`)));
        client = c;
      } catch {
        await new Promise((resolve) => setTimeout(resolve, 50));
      }
    }
    if (!client) throw new Error('the shell did not answer');
    // Until the page has opened the file it describes its first scene.
    for (let i = 0; i < 500; i++) {
      const text = (await client.callTool(call)).content[0].text;
      if (text.includes('- Body 48,')) break;
      await new Promise((resolve) => setTimeout(resolve, 50));
    }
    const times = [];
    for (let i = 0; i < WARM_UP + CALLS; i++) {
      const start = performance.now();
      await client.callTool(call);
      if (i >= WARM_UP) times.push(performance.now() - start);
    }
    await client.close();
    return times;
  } finally {
    process.kill(-shell.pid, 'SIGTERM');
    fs.rmSync(home, { recursive: true, force: true });
  }
}

const text = sceneText();
const sceneFile = path.join(fs.mkdtempSync(path.join(os.tmpdir(), 'mcp-scene-')), 'fifty.psim');
fs.writeFileSync(sceneFile, text);
const engine = engineTimes(text);
const trip = await roundTrips(sceneFile, await freePort());
const e = median(engine);
const r = median(trip);
console.log(`describe_scene, 50-body scene, median of ${CALLS} calls:`);
console.log(`  engine alone (wasm under node)         ${e.toFixed(3)} ms`);
console.log(`  SDK client → shell → page → engine → back ${r.toFixed(3)} ms (90th percentile ${percentile(trip, 0.9).toFixed(3)} ms)`);
console.log(`  round trip / engine                     ${(r / e).toFixed(1)}×`);
