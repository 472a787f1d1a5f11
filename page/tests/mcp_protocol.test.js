// The page's side of the Model Context Protocol, message by message, with a
// stand-in for the engine's tool calls.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { handleMcpMessage, PROTOCOL_VERSIONS } from '../modules/mcp.js';
import { ASSISTANT_TOOLS } from '../modules/assistant_tools.js';

const calls = [];
function tools(name, args) {
  calls.push([name, args]);
  if (name === 'simulate' && !('seconds' in args)) return { ok: false, text: "Missing argument 'seconds'." };
  return { ok: true, text: `ran ${name}` };
}

const answer = (message) => {
  const text = handleMcpMessage(typeof message === 'string' ? message : JSON.stringify(message), tools);
  return text === null ? null : JSON.parse(text);
};
const request = (method, params, id = 1) => ({ jsonrpc: '2.0', id, method, ...(params === undefined ? {} : { params }) });

test('initialize answers the version the client asks for when it is known, else the newest', () => {
  for (const [asked, given] of [['2025-03-26', '2025-03-26'], ['2024-11-05', '2024-11-05'], ['1999-01-01', PROTOCOL_VERSIONS[0]], [undefined, PROTOCOL_VERSIONS[0]]]) {
    const reply = answer(request('initialize', { protocolVersion: asked, capabilities: {}, clientInfo: { name: 't', version: '1' } }, 'init'));
    assert.equal(reply.id, 'init');
    assert.equal(reply.result.protocolVersion, given);
    assert.deepEqual(reply.result.capabilities, { tools: { listChanged: false } });
    assert.equal(reply.result.serverInfo.name, 'tessary');
  }
});

test('notifications and responses get no answer', () => {
  assert.equal(answer({ jsonrpc: '2.0', method: 'notifications/initialized' }), null);
  assert.equal(answer({ jsonrpc: '2.0', method: 'notifications/cancelled', params: { requestId: 3 } }), null);
  assert.equal(answer({ jsonrpc: '2.0', id: 4, result: {} }), null);
  assert.equal(answer({ jsonrpc: '2.0', id: null, method: 'tools/list' }), null);
});

test('tools/list offers each tool with an object schema in snake_case', () => {
  const reply = answer(request('tools/list', {}, 7));
  assert.equal(reply.id, 7);
  const names = reply.result.tools.map((t) => t.name);
  assert.deepEqual(names, ['describe_scene', 'new_scene', 'add_bodies', 'update_body', 'remove_body', 'connect', 'set_contact',
    'set_world', 'read_state', 'simulate', 'add_force', 'remove_force', 'add_field', 'set_body_physics', 'cut_bodies',
    'combine_bodies', 'mirror_bodies', 'add_mechanism', 'remove_object', 'set_view', 'read_meters', 'run_checks',
    'read_circuit', 'trace_optics', 'read_gas']);
  for (const tool of reply.result.tools) {
    assert.equal(tool.inputSchema.type, 'object', tool.name);
    assert.ok(typeof tool.description === 'string' && tool.description.length > 20, tool.name);
    for (const key of Object.keys(tool.inputSchema.properties)) assert.match(key, /^[a-z]+(_[a-z]+)*$/, `${tool.name}.${key}`);
  }
  assert.deepEqual(ASSISTANT_TOOLS.find((t) => t.name === 'simulate').inputSchema.required, ['seconds']);
});

test('tools/call runs the tool and marks refusals as tool errors', () => {
  calls.length = 0;
  assert.deepEqual(answer(request('tools/call', { name: 'describe_scene' }, 2)),
    { jsonrpc: '2.0', id: 2, result: { content: [{ type: 'text', text: 'ran describe_scene' }], isError: false } });
  assert.deepEqual(answer(request('tools/call', { name: 'simulate', arguments: { samples: 3 } }, 3)).result,
    { content: [{ type: 'text', text: "Missing argument 'seconds'." }], isError: true });
  assert.deepEqual(calls, [['describe_scene', {}], ['simulate', { samples: 3 }]]);
});

test('protocol errors: unknown tool or method, bad params, bad requests, text that is not JSON', () => {
  calls.length = 0;
  const error = (message) => answer(message).error;
  assert.deepEqual(error(request('tools/call', { name: 'add_meter', arguments: {} })), { code: -32602, message: 'Unknown tool: add_meter' });
  assert.equal(error(request('tools/call', {})).code, -32602);
  assert.equal(error(request('tools/call', { name: 'simulate', arguments: [1] })).code, -32602);
  assert.deepEqual(error(request('resources/list')), { code: -32601, message: 'Method not found: resources/list' });
  assert.deepEqual(answer({ id: 5, method: 'ping' }), { jsonrpc: '2.0', id: 5, error: { code: -32600, message: 'Invalid Request' } });
  assert.deepEqual(answer({ jsonrpc: '2.0', id: 5, method: 7 }).error.code, -32600);
  assert.deepEqual(answer({ jsonrpc: '2.0', id: {}, method: 'ping' }), { jsonrpc: '2.0', id: null, error: { code: -32600, message: 'Invalid Request' } });
  assert.deepEqual(answer('7'), { jsonrpc: '2.0', id: null, error: { code: -32600, message: 'Invalid Request' } });
  assert.deepEqual(answer('not json'), { jsonrpc: '2.0', id: null, error: { code: -32700, message: 'Parse error' } });
  assert.deepEqual(answer(request('ping', undefined, 9)), { jsonrpc: '2.0', id: 9, result: {} });
  assert.deepEqual(calls, []);
});

test('a batch is answered message by message, notifications left out', () => {
  const replies = answer([request('ping', undefined, 1), { jsonrpc: '2.0', method: 'notifications/initialized' }, request('nope', undefined, 2)]);
  assert.deepEqual(replies.map((r) => r.id), [1, 2]);
  assert.equal(replies[1].error.code, -32601);
  assert.equal(answer([{ jsonrpc: '2.0', method: 'notifications/initialized' }]), null);
  assert.equal(answer([]).error.code, -32600);
});
