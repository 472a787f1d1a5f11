// Reading the domain members of descriptions and frames, whose points come
// as {"x", "y"} (document form) or [x, y], and whose kinds are one-key objects.

// A point given as {"x", "y"} (documents) or [x, y] (descriptions); null when neither.
export function pointOf(value) {
  if (Array.isArray(value)) return Number.isFinite(value[0]) && Number.isFinite(value[1]) ? value : null;
  if (value && Number.isFinite(value.x) && Number.isFinite(value.y)) return [value.x, value.y];
  return null;
}

// The case name and parameters of a one-key enumeration object.
export function caseOf(kind) {
  if (!kind || typeof kind !== 'object') return [null, {}];
  const keys = Object.keys(kind);
  if (keys.length !== 1) return [null, {}];
  const value = kind[keys[0]];
  return [keys[0], value && typeof value === 'object' ? value : {}];
}
