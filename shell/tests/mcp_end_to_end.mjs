// The MCP endpoint end to end: the official SDK client against the real
// shell and page (started by mcp_end_to_end.sh on the port given). Exits
// non-zero with the first failure.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import net from 'node:net';
import { Client } from '@modelcontextprotocol/sdk/client/index.js';
import { StreamableHTTPClientTransport } from '@modelcontextprotocol/sdk/client/streamableHttp.js';
import { ASSISTANT_TOOLS } from '../../page/modules/assistant_tools.js';

const port = Number(process.argv[2]);
const endpoint = new URL(`http://127.0.0.1:${port}/mcp`);
const notReady = 'Tessary is not ready (its window is loading, or closed); try again in a moment.';

async function post(body, headers = {}) {
  const response = await fetch(endpoint, {
    method: 'POST', headers: { 'content-type': 'application/json', ...headers }, body,
  });
  return { status: response.status, text: await response.text() };
}

// fetch sets Host itself, so a request with another Host goes out raw.
function raw(request) {
  return new Promise((resolve, reject) => {
    const socket = net.connect(port, '127.0.0.1', () => socket.end(request));
    let answer = '';
    socket.on('data', (chunk) => { answer += chunk; });
    socket.on('end', () => resolve(answer));
    socket.on('error', reject);
  });
}

// The endpoint listens before the page has loaded: a request then gets the
// endpoint's own not-ready error with its id, and once the page is up, the
// page's answer.
async function waitForThePage() {
  const ping = '{"jsonrpc":"2.0","id":7,"method":"ping"}';
  let sawNotReady = false;
  for (let i = 0; i < 3000; ++i) {
    let answer;
    try {
      answer = await post(ping);
    } catch {
      await new Promise((resolve) => setTimeout(resolve, 10));
      continue;  // not listening yet
    }
    const message = JSON.parse(answer.text);
    assert.equal(answer.status, 200);
    if (message.error) {
      assert.deepEqual(message, { error: { code: -32000, message: notReady }, id: 7, jsonrpc: '2.0' });
      sawNotReady = true;
      await new Promise((resolve) => setTimeout(resolve, 20));
      continue;
    }
    assert.deepEqual(message, { jsonrpc: '2.0', id: 7, result: {} });
    return sawNotReady;
  }
  throw new Error('the page never answered');
}

async function connected(headers) {
  const client = new Client({ name: 'tessary-test', version: '1.0.0' });
  const transport = new StreamableHTTPClientTransport(endpoint, { requestInit: { headers } });
  await client.connect(transport);
  return client;
}

const text = (result) => {
  assert.equal(result.isError, false, result.content[0].text);
  return result.content[0].text;
};

// The shell is started once this file exists, so that the first request
// that finds the endpoint listening comes before the page can have loaded.
fs.writeFileSync(process.argv[3], '');
const sawNotReady = await waitForThePage();
assert.ok(sawNotReady, 'a request before the page was up got the not-ready error');
const notification = await post('{"jsonrpc":"2.0","method":"notifications/initialized"}');
assert.deepEqual(notification, { status: 202, text: '' });

const client = await connected({ Origin: 'http://localhost:5173' });
assert.equal(client.getServerVersion().name, 'tessary');
const { tools } = await client.listTools();
assert.deepEqual(tools.map((tool) => tool.name), ASSISTANT_TOOLS.map((tool) => tool.name));

const described = text(await client.callTool({ name: 'describe_scene', arguments: {} }));
assert.match(described, /^Scene "Ελεύθερη πτώση": gravity \(0\.0, -9\.81\) m\/s², t = 0 s\.\n/);
assert.match(described, /\n- Ball, circle r /);

const run = text(await client.callTool({ name: 'simulate', arguments: { seconds: 1, samples: 3, bodies: ['Ball'] } }));
assert.match(run, /^A run of 1\.0 s, not shown \(the scene is unchanged\)\./);
assert.match(run, /\nSample times \(s\): 0\.0, 0\.5, 1\.0\n/);
assert.match(run, /\nBall[^\n]*:\n0\.0, /);

const state = text(await client.callTool({ name: 'read_state', arguments: {} }));
assert.match(state, /^t = 0 s \(paused\)\n/);
assert.match(state, /\nBall: x [-0-9.e]+, y [-0-9.e]+ m; v \(0, 0\) m\/s/);

const refused = await client.callTool({ name: 'simulate', arguments: { seconds: 601 } });
assert.deepEqual(refused, { content: [{ type: 'text', text: 'seconds must be between 0 and 600.' }], isError: true });
await client.close();

// A page on another site, and a rebound name, are refused before the page sees them.
await assert.rejects(connected({ Origin: 'https://evil.example' }), /403|Forbidden/);
const ping = '{"jsonrpc":"2.0","id":1,"method":"ping"}';
const rebound = await raw(`POST /mcp HTTP/1.1\r\nHost: evil.example:${port}\r\nContent-Length: ${ping.length}\r\n\r\n${ping}`);
assert.equal(rebound, 'HTTP/1.1 403 Forbidden\r\nContent-Length: 14\r\nConnection: close\r\nContent-Type: text/plain\r\n\r\nForbidden host');
console.log('mcp end to end: passed');
