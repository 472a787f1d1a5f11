// On a phone the workspace shows one region at a time: the scene, the cards
// or the graphs, chosen by the tabs at the bottom.

export function installMobileTabs(tabs, workspace) {
  const buttons = [...tabs.querySelectorAll('[data-mobile-tab]')];
  function show(region) {
    workspace.dataset.mobile = region;
    for (const button of buttons) button.setAttribute('aria-pressed', String(button.dataset.mobileTab === region));
  }
  for (const button of buttons) button.addEventListener('click', () => show(button.dataset.mobileTab));
  show('scene');
}
