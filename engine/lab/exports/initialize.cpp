// The reactor's initialiser, in place of the C library's, so that a second
// call traps instead of running the static constructors again.
#if defined(__wasm__)
extern "C" void __wasm_call_ctors(void);

extern "C" __attribute__((export_name("_initialize"))) void _initialize(void) {
  static bool initialized = false;
  if (initialized) __builtin_trap();
  initialized = true;
  __wasm_call_ctors();
}
#endif
