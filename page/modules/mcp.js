// The Model Context Protocol as the page speaks it: the shell hands over
// each JSON-RPC message from the loopback endpoint as text, and sends back
// the text this returns (null for a message that needs no answer). Tool
// calls go to the engine through `callTool(name, args)`, which answers
// { ok, text }.
import { ASSISTANT_TOOLS, ASSISTANT_TOOL_NAMES } from './assistant_tools.js';

// Newest first; a client asking for another version is offered the newest.
export const PROTOCOL_VERSIONS = ['2025-06-18', '2025-03-26', '2024-11-05'];
export const SERVER_INFO = { name: 'tessary', title: 'Tessary', version: '1.0' };

const PARSE_ERROR = -32700;
const INVALID_REQUEST = -32600;
const METHOD_NOT_FOUND = -32601;
const INVALID_PARAMS = -32602;
const INTERNAL_ERROR = -32603;

const INSTRUCTIONS = 'Tessary is a two-dimensional physics lab for school. describe_scene tells what the open '
  + 'scene holds; read_state reads it as it runs; simulate runs a copy off screen and reports values at sample '
  + 'times. Values are SI.';

class RpcError extends Error {
  constructor(code, message) {
    super(message);
    this.code = code;
  }
}

function isObject(value) {
  return value !== null && typeof value === 'object' && !Array.isArray(value);
}

function validId(id) {
  return typeof id === 'string' || (typeof id === 'number' && Number.isFinite(id));
}

function initialize(params) {
  const asked = isObject(params) ? params.protocolVersion : undefined;
  return {
    protocolVersion: PROTOCOL_VERSIONS.includes(asked) ? asked : PROTOCOL_VERSIONS[0],
    capabilities: { tools: { listChanged: false } },
    serverInfo: SERVER_INFO,
    instructions: INSTRUCTIONS,
  };
}

function callTool(params, tools) {
  if (!isObject(params) || typeof params.name !== 'string') throw new RpcError(INVALID_PARAMS, 'tools/call needs a tool name');
  if (!ASSISTANT_TOOL_NAMES.has(params.name)) throw new RpcError(INVALID_PARAMS, `Unknown tool: ${params.name}`);
  const args = params.arguments === undefined ? {} : params.arguments;
  if (!isObject(args)) throw new RpcError(INVALID_PARAMS, 'Tool arguments must be an object');
  const { ok, text } = tools(params.name, args);
  return { content: [{ type: 'text', text }], isError: !ok };
}

function result(method, params, tools) {
  switch (method) {
    case 'initialize': return initialize(params);
    case 'ping': return {};
    case 'tools/list': return { tools: ASSISTANT_TOOLS };
    case 'tools/call': return callTool(params, tools);
    default: throw new RpcError(METHOD_NOT_FOUND, `Method not found: ${method}`);
  }
}

// One message: its response object, or null when it needs none.
function answer(message, tools) {
  if (!isObject(message)) return { jsonrpc: '2.0', id: null, error: { code: INVALID_REQUEST, message: 'Invalid Request' } };
  const hasId = 'id' in message && message.id !== null;
  // Responses to requests this server never makes, and notifications, get no answer.
  if (!('method' in message) && ('result' in message || 'error' in message)) return null;
  if (message.jsonrpc !== '2.0' || typeof message.method !== 'string' || (hasId && !validId(message.id))) {
    return { jsonrpc: '2.0', id: hasId && validId(message.id) ? message.id : null, error: { code: INVALID_REQUEST, message: 'Invalid Request' } };
  }
  if (!hasId) return null;
  try {
    return { jsonrpc: '2.0', id: message.id, result: result(message.method, message.params, tools) };
  } catch (error) {
    if (error instanceof RpcError) return { jsonrpc: '2.0', id: message.id, error: { code: error.code, message: error.message } };
    return { jsonrpc: '2.0', id: message.id, error: { code: INTERNAL_ERROR, message: `Internal error: ${error.message}` } };
  }
}

export function handleMcpMessage(text, tools) {
  let message;
  try {
    message = JSON.parse(text);
  } catch {
    return JSON.stringify({ jsonrpc: '2.0', id: null, error: { code: PARSE_ERROR, message: 'Parse error' } });
  }
  if (Array.isArray(message)) {
    if (message.length === 0) return JSON.stringify({ jsonrpc: '2.0', id: null, error: { code: INVALID_REQUEST, message: 'Invalid Request' } });
    const answers = message.map((m) => answer(m, tools)).filter((a) => a !== null);
    return answers.length ? JSON.stringify(answers) : null;
  }
  const single = answer(message, tools);
  return single === null ? null : JSON.stringify(single);
}
