// The WASI preview-1 imports the engine module is linked against. The engine
// relies only on the wall clock (snapshot time stamps), random numbers (the
// stack guard) and standard error; everything else answers "not supported"
// so that a libc call we did not expect fails instead of trapping.

const ESUCCESS = 0;
const EBADF = 8;
const EINVAL = 28;
const ENOSYS = 52;
const ESPIPE = 70;

const CLOCK_REALTIME = 0;
const CLOCK_MONOTONIC = 1;
const FILETYPE_CHARACTER_DEVICE = 2;
const RANDOM_CHUNK = 65536; // getRandomValues refuses larger requests

// Thrown by proc_exit: the instance is finished and must be replaced.
export class WasiExit extends Error {
  constructor(code) {
    super(`the engine exited with code ${code}`);
    this.code = code;
  }
}

export class Wasi {
  // `log(fd, line)` receives each complete line written to standard output or error.
  constructor({ log = defaultLog } = {}) {
    this.memory = null;
    this.log = log;
    this.pending = ['', '', ''];
    this.decoders = [null, new TextDecoder('utf-8'), new TextDecoder('utf-8')];
    this.imports = { wasi_snapshot_preview1: this.functions() };
  }

  bind(instance) {
    this.memory = instance.exports.memory;
  }

  view() { return new DataView(this.memory.buffer); }
  bytes() { return new Uint8Array(this.memory.buffer); }

  functions() {
    const known = {
      clock_time_get: (id, _precision, out) => {
        let ns;
        if (id === CLOCK_REALTIME) ns = BigInt(Date.now()) * 1000000n;
        else if (id === CLOCK_MONOTONIC) ns = BigInt(Math.round(performance.now() * 1e6));
        else return EINVAL;
        this.view().setBigUint64(out, ns, true);
        return ESUCCESS;
      },
      clock_res_get: (id, out) => {
        if (id !== CLOCK_REALTIME && id !== CLOCK_MONOTONIC) return EINVAL;
        this.view().setBigUint64(out, 1000n, true);
        return ESUCCESS;
      },
      random_get: (ptr, len) => {
        const bytes = this.bytes();
        for (let at = 0; at < len; at += RANDOM_CHUNK) {
          crypto.getRandomValues(bytes.subarray(ptr + at, ptr + Math.min(len, at + RANDOM_CHUNK)));
        }
        return ESUCCESS;
      },
      fd_write: (fd, iovs, count, written) => {
        if (fd !== 1 && fd !== 2) return EBADF;
        const view = this.view();
        let total = 0;
        for (let i = 0; i < count; i++) {
          const ptr = view.getUint32(iovs + 8 * i, true);
          const len = view.getUint32(iovs + 8 * i + 4, true);
          this.write(fd, this.bytes().slice(ptr, ptr + len));
          total += len;
        }
        view.setUint32(written, total, true);
        return ESUCCESS;
      },
      fd_fdstat_get: (fd, out) => {
        if (fd > 2) return EBADF;
        const view = this.view();
        view.setUint8(out, FILETYPE_CHARACTER_DEVICE);
        view.setUint16(out + 2, 0, true);
        view.setBigUint64(out + 8, 0n, true);
        view.setBigUint64(out + 16, 0n, true);
        return ESUCCESS;
      },
      fd_close: (fd) => (fd <= 2 ? ESUCCESS : EBADF),
      fd_seek: (fd) => (fd <= 2 ? ESPIPE : EBADF),
      fd_prestat_get: () => EBADF, // no preopened directories
      environ_sizes_get: (count, size) => this.zeroPair(count, size),
      args_sizes_get: (count, size) => this.zeroPair(count, size),
      environ_get: () => ESUCCESS,
      args_get: () => ESUCCESS,
      sched_yield: () => ESUCCESS,
      proc_exit: (code) => { throw new WasiExit(code); },
    };
    return new Proxy(known, {
      get: (target, name) => (name in target ? target[name] : () => ENOSYS),
    });
  }

  zeroPair(a, b) {
    const view = this.view();
    view.setUint32(a, 0, true);
    view.setUint32(b, 0, true);
    return ESUCCESS;
  }

  write(fd, bytes) {
    const text = this.pending[fd] + this.decoders[fd].decode(bytes, { stream: true });
    const lines = text.split('\n');
    this.pending[fd] = lines.pop();
    for (const line of lines) this.log(fd, line);
  }
}

function defaultLog(fd, line) {
  if (fd === 2) console.error(`engine: ${line}`);
  else console.log(`engine: ${line}`);
}
