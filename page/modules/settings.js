// Build settings of the page: addresses that belong to the maker, not the code.
export const SETTINGS = Object.freeze({
  desktopAppUrl: 'https://tessary.example/desktop',
  courseUrl: 'https://tessary.example/course',
  firstScene: 'falling-ball', // opened when the address names no scene
});
