// node:wasi the same way on every node we support (18.19 and later, as
// Debian 12 ships it). Node 20 requires the `version` option and adds
// getImportObject(); node 18 has neither, ignores the option, and both
// expose the preview-1 functions as `wasiImport`. Every node script and test
// that instantiates a WASI module goes through here.
import { WASI } from 'node:wasi';

// A WASI instance with `options` (args, preopens, stdout, stderr,
// returnOnExit ...) and the import object to instantiate a module with.
export function createWasi(options = {}) {
  const wasi = new WASI({ version: 'preview1', ...options });
  return { wasi, imports: { wasi_snapshot_preview1: wasi.wasiImport } };
}

// Runs a WASI command program (its `_start`) and answers its exit status.
export function runWasiProgram(module, options = {}) {
  const { wasi, imports } = createWasi({ returnOnExit: true, ...options });
  return wasi.start(new WebAssembly.Instance(module, imports));
}
