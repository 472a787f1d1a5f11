// MediaRecorder writes WebM without a duration (the recorder cannot know it
// when it writes the header), so players show no length and cannot seek.
// This writes the Duration element into the Segment's Info once the length
// is known. Files that are not WebM, or not laid out as expected, are given
// back unchanged.
const EBML = 0x1a45dfa3;
const SEGMENT = 0x18538067;
const INFO = 0x1549a966;
const TIMECODE_SCALE = 0x2ad7b1;
const DURATION = 0x4489;

// An element ID (its marker bits kept) at `at`: { value, length }.
function readId(bytes, at) {
  const first = bytes[at];
  const length = first >= 0x80 ? 1 : first >= 0x40 ? 2 : first >= 0x20 ? 3 : first >= 0x10 ? 4 : 0;
  if (!length || at + length > bytes.length) return null;
  let value = 0;
  for (let i = 0; i < length; i++) value = value * 256 + bytes[at + i];
  return { value, length };
}

// A size (its marker bit removed) at `at`: { value, length, unknown }.
function readSize(bytes, at) {
  const first = bytes[at];
  let length = 1;
  while (length <= 8 && !(first & (0x80 >> (length - 1)))) length++;
  if (length > 8 || at + length > bytes.length) return null;
  let value = first & (0xff >> length);
  let allOnes = value === 0xff >> length;
  for (let i = 1; i < length; i++) {
    value = value * 256 + bytes[at + i];
    if (bytes[at + i] !== 0xff) allOnes = false;
  }
  return { value, length, unknown: allOnes };
}

// An eight-byte size field.
function sizeField(value) {
  const out = new Uint8Array(8);
  let rest = value;
  for (let i = 7; i >= 1; i--) {
    out[i] = rest % 256;
    rest = Math.floor(rest / 256);
  }
  out[0] = 0x01;
  return out;
}

function readUint(bytes, at, length) {
  let value = 0;
  for (let i = 0; i < length; i++) value = value * 256 + bytes[at + i];
  return value;
}

// Children of the element whose content spans [from, to).
function* children(bytes, from, to) {
  let at = from;
  while (at < to) {
    const id = readId(bytes, at);
    if (!id) return;
    const size = readSize(bytes, at + id.length);
    if (!size) return;
    const start = at + id.length + size.length;
    const end = size.unknown ? to : start + size.value;
    yield { id: id.value, at, start, end, sizeAt: at + id.length, sizeLength: size.length, unknown: size.unknown };
    if (size.unknown) return;
    at = end;
  }
}

// `bytes` with its Duration set to `seconds`.
export function withWebmDuration(bytes, seconds) {
  const top = [...children(bytes, 0, bytes.length)];
  if (top.length < 2 || top[0].id !== EBML || top[1].id !== SEGMENT) return bytes;
  const segment = top[1];
  const info = [...children(bytes, segment.start, segment.end)].find((c) => c.id === INFO);
  if (!info || info.end > bytes.length) return bytes;
  let scale = 1000000;
  const kept = [];
  for (const child of children(bytes, info.start, info.end)) {
    if (child.id === TIMECODE_SCALE) scale = readUint(bytes, child.start, child.end - child.start) || scale;
    if (child.id !== DURATION) kept.push(bytes.subarray(child.at, child.end));
  }
  const duration = new Uint8Array(11);
  duration.set([0x44, 0x89, 0x88]);
  new DataView(duration.buffer).setFloat64(3, (seconds * 1e9) / scale);
  const content = [...kept, duration];
  const contentLength = content.reduce((n, part) => n + part.length, 0);
  const newInfo = [bytes.subarray(info.at, info.sizeAt), sizeField(contentLength), ...content];
  const infoLength = newInfo.reduce((n, part) => n + part.length, 0);
  const growth = infoLength - (info.end - info.at);
  const segmentSize = segment.unknown ? bytes.subarray(segment.sizeAt, segment.start)
    : sizeField(segment.end - segment.start + growth);
  const parts = [bytes.subarray(0, segment.sizeAt), segmentSize, bytes.subarray(segment.start, info.at), ...newInfo,
    bytes.subarray(info.end)];
  const out = new Uint8Array(parts.reduce((n, part) => n + part.length, 0));
  let at = 0;
  for (const part of parts) {
    out.set(part, at);
    at += part.length;
  }
  return out;
}
