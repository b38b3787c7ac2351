// The view in a real browser, worked as a person would: Debian's chromium, headless, driven by
// puppeteer-core against `scriven demo --view` and its loopback server.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import http from 'node:http';
import { rmSync } from 'node:fs';
import { launchBrowser, startScriven, temporaryFolder } from './browser.mjs';

const program = process.env.SCRIVEN;
if (!program) throw new Error('SCRIVEN names the scriven program to test');

let browser;
const programs = [];
before(async () => { browser = await launchBrowser(); });
after(async () => {
  await browser?.close();
  for (const run of programs) if (run.exited === null) run.child.kill('SIGTERM');
});

// A demo for a person, its view open in a new page.
async function openDemo() {
  const home = temporaryFolder();
  const run = startScriven(program, ['demo', '--view', '--home', home]);
  programs.push(run);
  const address = await run.address;
  const page = await browser.newPage();
  const problems = [];
  page.on('pageerror', (e) => problems.push(e.message));
  await page.goto(address);
  const frame = await documentFrame(page);
  await until(frame, () => document.body.innerText.includes('Notes from the reading room'));
  return { run, page, frame, home, address, problems };
}

async function closeDemo(demo) {
  await demo.page.click('#viewclose');
  const code = await demo.run.ended;
  await demo.page.close();
  rmSync(demo.home, { recursive: true, force: true });
  return code;
}

async function documentFrame(page) {
  await page.waitForFunction(() => {
    const f = document.querySelector('.k-surface iframe');
    return f && f.contentDocument && f.contentDocument.readyState === 'complete' &&
      f.contentDocument.body && f.contentDocument.body.childNodes.length > 0;
  }, { timeout: 20000 });
  return (await page.$('.k-surface iframe')).contentFrame();
}

// The middle of a control drawn in the view, by its name ("mcMenuButton1(3)", "OKbutton").
async function control(page, name) {
  return page.waitForSelector(`.c[data-name="${name}"]:not(.hidden)`, { visible: true, timeout: 20000 });
}

// Where a word of the document is on the page: its start, its end and its middle.
async function wordAt(page, frame, word) {
  const box = await frame.evaluate((w) => {
    const walker = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT);
    for (let n = walker.nextNode(); n; n = walker.nextNode()) {
      const at = n.data.indexOf(w);
      if (at < 0) continue;
      const range = document.createRange();
      range.setStart(n, at);
      range.setEnd(n, at + w.length);
      const r = range.getBoundingClientRect();
      return { left: r.left, right: r.right, top: r.top, bottom: r.bottom };
    }
    return null;
  }, word);
  assert.ok(box, `the document shows "${word}"`);
  const offset = await page.evaluate(() => {
    const r = document.querySelector('.k-surface iframe').getBoundingClientRect();
    return { x: r.left, y: r.top };
  });
  const y = offset.y + (box.top + box.bottom) / 2;
  return { start: { x: offset.x + box.left + 1, y }, end: { x: offset.x + box.right - 1, y },
    middle: { x: offset.x + (box.left + box.right) / 2, y } };
}

const bodyText = (frame) => frame.evaluate(() => document.body.innerText);

// The document's frame runs no script, so nothing can wait inside it: the test asks it again and again.
async function until(frame, condition, arg, limit = 20000) {
  const end = Date.now() + limit;
  for (;;) {
    // While the frame's document is being made, asking it may fail: that is a "not yet".
    const value = await frame.evaluate(condition, arg).catch(() => false);
    if (value) return value;
    if (Date.now() > end) throw new Error(`the document never came to hold: ${condition}`);
    await new Promise((r) => setTimeout(r, 50));
  }
}

async function selector(frame, css) {
  await until(frame, (c) => !!document.querySelector(c), css);
  return frame.$(css);
}

async function chooseMenu(page, title, entry) {
  const titles = ['File', 'Edit', 'View', 'Insert', 'Style', 'Format', 'Help'];
  const button = await control(page, `mcMenuButton1(${titles.indexOf(title)})`);
  await button.click();
  const item = await page.waitForSelector(`.menu.popup .entry[data-caption="${entry}"]`, { visible: true });
  await item.click();
  await page.waitForFunction(() => !document.querySelector('.menu.popup'));
}

test('a person reads, edits, formats, inserts and saves the document in the view', async () => {
  const demo = await openDemo();
  const { page, frame } = demo;
  try {
    // The page around the control, and the control in its place.
    assert.match(await page.$eval('#page', (p) => p.innerText), /reading room's notes on the demo server/);
    const heading = await frame.$eval('h1', (h) => h.textContent);
    assert.equal(heading, 'Notes from the reading room');

    // A click at the end of a word, and typing there.
    const nine = await wordAt(page, frame, 'nine');
    await page.mouse.click(nine.end.x + 1, nine.end.y);
    await page.waitForSelector('.caret');
    await page.keyboard.type(' sharp');
    await until(frame, () => document.body.innerText.includes('opens at nine sharp.'));

    // The arrow keys move the caret, and with Shift they select, as the browser lays the text out.
    for (let i = 0; i < ' sharp'.length; ++i) await page.keyboard.press('ArrowLeft');
    await page.keyboard.type('!');
    await until(frame, () => document.body.innerText.includes('opens at nine! sharp.'));
    await page.keyboard.press('Backspace');
    await until(frame, () => document.body.innerText.includes('opens at nine sharp.'));
    await page.keyboard.down('Shift');
    for (let i = 0; i < 'nine'.length; ++i) await page.keyboard.press('ArrowLeft');
    await page.keyboard.up('Shift');
    await until(frame, () => getSelection().toString() === 'nine');
    await page.keyboard.press('ArrowRight');
    await until(frame, () => document.body.innerText.includes('opens at nine sharp.') && getSelection().isCollapsed);

    // A word selected by a double click, made bold from the toolbar.
    const pencil = await wordAt(page, frame, 'pencil');
    await page.mouse.click(pencil.middle.x, pencil.middle.y, { count: 2 });
    await until(frame, () => getSelection().toString().startsWith('pencil'));
    await page.click('.c[data-name="tlbrTextFormat"] .tb[data-key="bold"]');
    await until(frame, () => [...document.querySelectorAll('b, strong')].some((b) => b.textContent.startsWith('pencil')));
    await page.waitForSelector('.c[data-name="tlbrTextFormat"] .tb[data-key="bold"].pressed');

    // A menu item: a rule after the caret.
    const desk = await wordAt(page, frame, 'desk');
    await page.mouse.click(desk.end.x + 1, desk.end.y);
    await chooseMenu(page, 'Insert', 'Horizontal Rule');
    await selector(frame, 'hr');

    // The image dialog: a picture from the server's list.
    const letters = await wordAt(page, frame, 'Ask');
    await page.mouse.click(letters.start.x - 1, letters.start.y);
    await page.click('.c[data-name="tlbrObjects"] .tb[data-key="image"]');
    await control(page, 'frmImage');
    await page.waitForFunction(() => {
      const list = document.querySelector('.c[data-name="frmImage"] .c[data-name="cmbPictureInsert"] select');
      return list && !list.disabled && [...list.options].some((o) => o.textContent === 'red-square');
    }, { timeout: 20000 });
    const list = await page.$('.c[data-name="frmImage"] .c[data-name="cmbPictureInsert"] select');
    const index = await list.evaluate((l) => [...l.options].findIndex((o) => o.textContent === 'red-square'));
    await list.evaluate((l, i) => { l.selectedIndex = i; l.dispatchEvent(new Event('change')); }, index);
    await page.waitForFunction((i) => document.querySelector('.c[data-name="frmImage"] .c[data-name="cmbPictureInsert"] select').selectedIndex === i, {}, index);
    // The picture's name comes into the alt text with its preview: the person selects it all and types over it.
    await page.waitForFunction(() => document.querySelector('.c[data-name="frmImage"] .c[data-name="txtAlt"] input').value === 'red-square',
      { timeout: 20000 });
    // The preview shows the picture itself, at its own size.
    await page.waitForFunction(() => {
      const preview = document.querySelector('.c[data-name="frmImage"] .c[data-name="imgPreview"] img.own');
      return preview && preview.complete && preview.naturalWidth === 16 && preview.naturalHeight === 16 &&
        preview.src.startsWith('data:image/gif;base64,');
    }, { timeout: 20000 });
    await page.click('.c[data-name="frmImage"] .c[data-name="txtAlt"] input', { count: 3 });
    await page.keyboard.type('A red square');
    await page.waitForFunction(() => document.querySelector('.c[data-name="frmImage"] .c[data-name="txtAlt"] input').value === 'A red square');
    await page.click('.c[data-name="frmImage"] .c[data-name="OKbutton"] button');
    await page.waitForFunction(() => !document.querySelector('.c[data-name="frmImage"]'), { timeout: 20000 });
    const image = await selector(frame, 'img[src*="red-square"]');
    assert.equal(await image.evaluate((i) => i.getAttribute('alt')), 'A red square');
    await until(frame, () => document.querySelector('img[src*="red-square"]').complete &&
      document.querySelector('img[src*="red-square"]').naturalWidth > 0);

    // The image's property panel, from its context menu: its width changed there.
    await image.click({ button: 'right' });
    await page.waitForSelector('.ctlsel');
    await (await page.waitForSelector('.menu.popup .entry[data-caption*="Properties"]', { visible: true })).click();
    await control(page, 'ctlImageProperties1');
    await page.click('.c[data-name="ctlImageProperties1"] .c[data-name="txtWidth"] input');
    await page.keyboard.press('End');
    for (let i = 0; i < 4; ++i) await page.keyboard.press('Backspace');
    await page.keyboard.type('40');
    await page.waitForFunction(() => [...document.querySelectorAll('.c[data-name="ctlImageProperties1"] .c[data-name="txtWidth"] input')].some((b) => b.value === '40'));
    const sharp = await wordAt(page, frame, 'sharp');
    await page.mouse.click(sharp.end.x + 1, sharp.end.y);
    await until(frame, () => document.querySelector('img[src*="red-square"]').getAttribute('width') === '40');

    // The link dialog: an address typed, and a letter it lacks put in at a caret placed with the arrow keys.
    const linked = await wordAt(page, frame, 'desk');
    await page.mouse.click(linked.middle.x, linked.middle.y, { count: 2 });
    await until(frame, () => getSelection().toString().startsWith('desk'));
    await page.click('.c[data-name="tlbrObjects"] .tb[data-key="link"]');
    await control(page, 'frmLink');
    const address = '.c[data-name="frmLink"] .c[data-name="cmbLinksEditable"] input';
    await page.waitForFunction((a) => document.querySelector(a) && document.querySelector(a).value === 'http://', {}, address);
    await page.click(address);
    await page.keyboard.press('End');
    await page.keyboard.type('exmple.com');
    await page.waitForFunction((a) => document.querySelector(a).value === 'http://exmple.com', {}, address);
    for (let i = 0; i < 8; ++i) await page.keyboard.press('ArrowLeft', { delay: 20 });
    await page.waitForFunction((a) => document.querySelector(a).selectionStart === 9, {}, address);
    await new Promise((r) => setTimeout(r, 200));
    await page.keyboard.type('a');
    await page.waitForFunction((a) => document.querySelector(a).value === 'http://example.com', {}, address);
    await page.click('.c[data-name="frmLink"] .c[data-name="OKbutton"] button');
    await page.waitForFunction(() => !document.querySelector('.c[data-name="frmLink"]:not(.hidden)'), { timeout: 20000 });
    await until(frame, () => [...document.querySelectorAll('a')].some((a) => a.getAttribute('href') === 'http://example.com' &&
      a.textContent.startsWith('desk')));

    // The HTML view and back.
    await page.click('.c[data-name="TabStrip1"] .tab[data-key="html"]');
    await page.waitForFunction(() => {
      const source = document.querySelector('.c[data-name="rtHTML"]:not(.hidden) textarea');
      return source && source.value.includes('nine sharp') && /<(b|strong)>pencil/i.test(source.value);
    });
    await page.click('.c[data-name="TabStrip1"] .tab[data-key="wysiwyg"]');
    await page.waitForSelector('.c[data-name="rtHTML"].hidden');
    await page.waitForSelector('.c[data-name="DHTMLSafe1"]:not(.hidden)');
    assert.match(await bodyText(await documentFrame(page)), /nine sharp/);

    // File > Save To Server; the server's copy holds the edits.
    await chooseMenu(page, 'File', 'Save To Server');
    for (const end = Date.now() + 20000; !/request POST \/save answered "HTTP\/1.1 200/.test(demo.run.output);) {
      assert.ok(Date.now() < end, `the save was answered:\n${demo.run.output}`);
      await new Promise((r) => setTimeout(r, 50));
    }
    assert.deepEqual(demo.problems, []);
  } catch (e) {
    await page.screenshot({ path: `${demo.home}/../scriven-view-failure.png` }).catch(() => {});
    throw e;
  }
  assert.equal(await closeDemo(demo), 0);
  const saved = demo.run.output.split('demo: the server holds content 1:')[1];
  assert.ok(saved, `the server holds a copy:\n${demo.run.output}`);
  assert.match(saved, /opens at nine sharp\./);
  assert.match(saved, /<(b|strong)>pencil<\/(b|strong)>/i);
  assert.match(saved, /<img[^>]*red-square[^>]*>/i);
  assert.match(saved, /width="?40/);
  assert.match(saved, /<hr/i);
});

// A request to the view's server with the headers given, answered with its status.
function request(address, { path, method = 'GET', headers = {}, body }) {
  const url = new URL(address);
  return new Promise((resolve, reject) => {
    const req = http.request({ host: '127.0.0.1', port: url.port, path, method,
      headers: { Host: url.host, ...headers } }, (res) => { res.resume(); res.on('end', () => resolve(res.statusCode)); });
    req.on('error', reject);
    if (body) req.write(body);
    req.end();
  });
}

test('the view refuses whoever lacks the token or comes from elsewhere, and runs none of the document', async () => {
  const demo = await openDemo();
  const { page, address, run } = demo;
  const token = new URL(address).pathname;
  const wrong = '/' + '0'.repeat(32) + '/';
  const click = JSON.stringify({ k: 'close' });
  const json = { 'Content-Type': 'application/json' };
  assert.equal(await request(address, { path: '/' }), 404);
  assert.equal(await request(address, { path: wrong }), 404);
  assert.equal(await request(address, { path: wrong + 'input', method: 'POST', headers: json, body: click }), 404);
  assert.equal(await request(address, { path: token, headers: { Host: 'attacker.example:80' } }), 403);
  assert.equal(await request(address, { path: token, headers: { Host: 'localhost' + new URL(address).port } }), 403);
  assert.equal(await request(address, { path: token + 'input', method: 'POST', body: click,
    headers: { ...json, Origin: 'http://attacker.example' } }), 403);
  // Messages that are not what the view sends are refused and logged; the editor goes on.
  for (const body of ['{', '[]', '{"k":"explode"}', '{"k":"click","i":999999,"b":1}', '{"k":"click","i":"x"}',
    '{"k":"sselect","i":1}', '{"k":"popup","choose":1}'])
    assert.equal(await request(address, { path: token + 'input', method: 'POST', headers: json, body }), 204);
  assert.equal(await request(address, { path: token, headers: {} }), 200);
  await new Promise((r) => setTimeout(r, 300));
  assert.equal(run.exited, null, 'the editor still runs');
  assert.match(run.errors, /refused GET \/: its address lacks the view's token/);
  assert.match(run.errors, /refused GET \/TOKEN\/\.\.\.: its Host "attacker.example:80"/);
  assert.match(run.errors, /refused POST \/TOKEN\/\.\.\.: its Origin "http:\/\/attacker.example" is another site's/);
  assert.match(run.errors, /refused a message: .*unknown kind "explode"/);
  assert.match(run.errors, /refused a message: no control has that id/);
  assert.doesNotMatch(run.errors, new RegExp(token.slice(1, -1)), 'the log keeps the token to itself');

  // A document with a SCRIPT element and event handlers, typed as HTML source.
  await page.click('.c[data-name="TabStrip1"] .tab[data-key="html"]');
  const source = await page.waitForSelector('.c[data-name="rtHTML"]:not(.hidden) textarea');
  await source.evaluate((s) => {
    const at = s.value.indexOf('<h1>');
    s.focus();
    s.setSelectionRange(at, at);
    s.dispatchEvent(new MouseEvent('mouseup'));
  });
  await page.waitForFunction(() => {
    const s = document.querySelector('.c[data-name="rtHTML"] textarea');
    return document.activeElement === s;
  });
  const hostile = '<script>parent.document.title="ran"</script><img src="nowhere.gif" onerror="parent.document.title=\'ran\'">' +
    '<p id="hover" onmouseover="parent.document.title=\'ran\'">Hover here</p>';
  await page.keyboard.type(hostile);
  await page.waitForFunction((h) => document.querySelector('.c[data-name="rtHTML"] textarea').value.includes(h), {}, hostile);
  await page.click('.c[data-name="TabStrip1"] .tab[data-key="wysiwyg"]');
  const frame = await documentFrame(page);
  await selector(frame, '#hover');
  assert.equal(await frame.$$eval('script', (s) => s.length), 1, 'the SCRIPT element is drawn, inert');
  assert.equal(await frame.$eval('img[onerror]', (i) => i.getAttribute('onerror')), "parent.document.title='ran'");
  const hover = await wordAt(page, frame, 'Hover');
  await page.mouse.move(hover.middle.x, hover.middle.y);
  await page.mouse.move(hover.middle.x + 5, hover.middle.y);
  await new Promise((r) => setTimeout(r, 500));
  assert.notEqual(await page.title(), 'ran');
  assert.equal(await frame.evaluate(() => document.title), '');
  assert.deepEqual(demo.problems, []);
  assert.equal(await closeDemo(demo), 0);
});
