// The Add menu: the tool groups as buttons. A tool is chosen and then used
// on the canvas, or dragged from the menu and dropped where it goes.
import { TOOL_GROUPS } from './tools.js';

export function fillAddMenu(menu, { choose, drop }) {
  const tools = [];
  for (const group of TOOL_GROUPS) {
    const section = document.createElement('section');
    section.className = 'tool-group';
    const heading = document.createElement('h3');
    heading.textContent = group.label;
    section.append(heading);
    for (const tool of group.tools) {
      const button = document.createElement('button');
      button.type = 'button';
      button.className = 'menu-item tool';
      button.textContent = tool.label;
      button.dataset.tool = String(tools.length);
      if (tool.disabled) {
        button.disabled = true;
        button.title = tool.disabled;
      } else {
        button.draggable = true;
        button.addEventListener('click', () => choose(tool));
        button.addEventListener('dragstart', (event) => {
          event.dataTransfer.setData('text/x-tessary-tool', button.dataset.tool);
          event.dataTransfer.effectAllowed = 'copy';
          requestAnimationFrame(() => menu.hidePopover());
        });
      }
      tools.push(tool);
      section.append(button);
    }
    menu.append(section);
  }
  return {
    // The canvas takes tools dropped on it.
    acceptDrops(canvas) {
      canvas.addEventListener('dragover', (event) => {
        if (event.dataTransfer.types.includes('text/x-tessary-tool')) event.preventDefault();
      });
      canvas.addEventListener('drop', (event) => {
        const tool = tools[Number(event.dataTransfer.getData('text/x-tessary-tool'))];
        if (!tool) return;
        event.preventDefault();
        drop(tool, event.offsetX, event.offsetY);
      });
    },
  };
}
