// A bare page on the test server's origin with one canvas: `draw` runs in it
// with the page's View, Renderer and engine loader and returns what it reports.
export async function drawIn(session, draw, argument) {
  const { page, errors } = await session.open({
    query: 'domains.html',
    before: (p) => p.route('**/domains.html', (route) => route.fulfill({
      contentType: 'text/html', body: '<canvas id="c" style="width:900px;height:640px;display:block"></canvas>' })),
  });
  const result = await page.evaluate(async ({ base, source, argument }) => {
    const html = await (await fetch(base)).text();
    const dir = html.match(/src="(app\.[0-9a-f]{10}\.js)"/)[1].replace('app.', 'modules.').replace(/\.js$/, '');
    const engineFile = html.match(/name="tessary-engine" content="([^"]+)"/)[1];
    const { View } = await import(`${base}${dir}/view.js`);
    const { Renderer } = await import(`${base}${dir}/draw.js`);
    const { loadEngine } = await import(`${base}${dir}/engine.js`);
    const canvas = document.getElementById('c');
    const view = new View();
    const renderer = new Renderer(canvas, view);
    renderer.fit();
    const ctx = canvas.getContext('2d');
    const texts = [];
    const fillText = ctx.fillText.bind(ctx);
    ctx.fillText = (text, x, y) => { texts.push(text); fillText(text, x, y); };
    // Draws `description` with `frame` at time `t`, framed as the page frames a scene.
    const show = (description, frame, t = 0) => {
      const state = Float64Array.from([t, NaN, NaN, NaN, 0, 0]);
      view.frame(description, state);
      texts.length = 0;
      renderer.draw(description, state, frame);
      return texts.slice();
    };
    const at = (x, y, dx = 0, dy = 0) => {
      const [px, py] = view.toCanvas(x, y);
      return Array.from(ctx.getImageData(Math.round(px + dx), Math.round(py + dy), 1, 1).data).slice(0, 3);
    };
    // eslint-disable-next-line no-new-func
    const run = new Function('tools', `return (${source})(tools);`);
    return run({ show, at, view, argument, loadEngine: () => loadEngine(`${base}${engineFile}`) });
  }, { base: session.url, source: draw.toString(), argument });
  return { page, errors, result };
}
