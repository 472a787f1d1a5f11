// Tick labels of the plots in the page's Greek number format.
import { formatNumber } from '../format.js';

export function greekTicks(u, ticks) {
  return ticks.map((v) => formatNumber(v, { digits: 3 }));
}
