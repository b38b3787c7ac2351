// The scripted demo with its view: starts `scriven demo --view --session examples/demo/session.txt`, opens
// the view in headless chromium, and when the session has ended keeps a screenshot of the view.
// node scripts/demo-view.mjs SCRIVEN SCREENSHOT [ARGS...]
import { launchBrowser, startScriven } from '../tests/view/browser.mjs';

const [program, screenshot, ...rest] = process.argv.slice(2);
const session = new URL('../examples/demo/session.txt', import.meta.url).pathname;
const run = startScriven(program, ['demo', '--view', '--session', session, ...rest]);
run.child.stdout.on('data', (chunk) => process.stdout.write(chunk));
run.child.stderr.on('data', (chunk) => process.stderr.write(chunk));

const address = await run.address;
const browser = await launchBrowser();
try {
  const page = await browser.newPage();
  await page.goto(address);
  await page.waitForFunction(() => document.documentElement.dataset.ended === '1', { timeout: 120000 });
  // The last picture is drawn; the document's images have loaded.
  await new Promise((resolve) => setTimeout(resolve, 500));
  await page.screenshot({ path: screenshot });
} finally {
  await browser.close();
}
const code = await run.ended;
console.log(`demo: the view's screenshot is ${screenshot}`);
process.exit(code ?? 1);
