// The records board in a real browser: the system's chromium, headless, driven by playwright-core.
// Started by tests/browser/run.sh, which starts the service, submits nothing itself and writes a
// hostile name straight into its database.
// Environment: BOARD_URL (the service), DRIFTLE_DEMO (the driftle-demo binary), DEMO_FILE (a demo
// to submit), HOSTILE_NAME (the name written into the database), WORK_DIR (a folder for
// downloads).
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { readFileSync, mkdtempSync } from 'node:fs';
import path from 'node:path';
import { chromium } from 'playwright-core';

const base = process.env.BOARD_URL;
const origin = new URL(base).origin;
const hostile = process.env.HOSTILE_NAME;
const work = mkdtempSync(path.join(process.env.WORK_DIR, 'browser-'));

let browser;
// Every request any page makes, and every dialog and console error: checked at the end.
const requests = [];
const dialogs = [];
const consoleErrors = [];

async function openPage(viewport = { width: 1280, height: 900 }) {
    const context = await browser.newContext({ viewport, acceptDownloads: true });
    const page = await context.newPage();
    page.on('request', (request) => requests.push(request.url()));
    page.on('dialog', async (dialog) => {
        dialogs.push(dialog.message());
        await dialog.dismiss();
    });
    page.on('console', (message) => {
        if (message.type() === 'error') consoleErrors.push(message.text());
    });
    page.on('pageerror', (error) => consoleErrors.push(String(error)));
    return page;
}

// The row of the board's table that names the player, as its cells' texts.
async function rowOf(page, player) {
    const rows = await page.$$eval('main table tbody tr', (trs) =>
        trs.map((tr) => Array.from(tr.cells, (cell) => cell.textContent.trim())));
    return rows.find((cells) => cells.includes(player));
}

const player = `Ace ${process.pid % 100000}`;
let submitted;

before(async () => {
    browser = await chromium.launch({
        executablePath: '/usr/bin/chromium',
        // A closed network: no component updates, no sync, no QUIC probes to wait for.
        args: ['--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
            '--disable-background-networking', '--disable-component-update', '--disable-sync',
            '--disable-dev-shm-usage'],
    });
    // The run submitted a moment before the page is opened, as the game's client sends it.
    const demo = readFileSync(process.env.DEMO_FILE);
    const answer = await fetch(`${base}/api/runs`, {
        method: 'POST',
        headers: {
            'Content-Type': 'application/octet-stream',
            'Driftle-Player': player,
            Authorization: `Bearer ${'ab'.repeat(32)}`,
        },
        body: demo,
    });
    submitted = await answer.json();
    assert.ok(answer.status === 201 || answer.status === 200,
        `submission answered ${answer.status}: ${JSON.stringify(submitted)}`);
});

after(async () => {
    await browser?.close();
});

test('the board lists the run submitted a moment before, with its name and time', async () => {
    const page = await openPage();
    const response = await page.goto(`${base}/`);
    assert.equal(response.status(), 200);
    assert.match(response.headers()['content-security-policy'] ?? '', /default-src 'self'/);
    const cells = await rowOf(page, player);
    assert.ok(cells, `no row names ${player}`);
    assert.ok(cells.includes(`${submitted.seconds} s`), `row ${cells}`);
    assert.ok(cells.includes(String(submitted.frames)), `row ${cells}`);
    // The chart of the record's history is drawn in the page.
    assert.equal(await page.locator('svg.chart polyline.chart-step').count(), 1);
    // Two records: the hostile row's, dated a year back, then the run just submitted.
    assert.equal(await page.locator('svg.chart circle.chart-dot').count(), 2);
    // Every run too, behind the switch.
    await page.click('text=Every run');
    assert.equal(new URL(page.url()).search, '?all=1');
    assert.ok(await rowOf(page, player));
    await page.context().close();
});

test('a hostile name shows as text and runs nothing', async () => {
    const page = await openPage();
    await page.goto(`${base}/?all=1`);
    assert.ok(await rowOf(page, hostile), `no row shows ${hostile} as text`);
    assert.equal(await page.locator('main script, main img').count(), 0);
    // Its own page, through the link the board gives it.
    await page.click(`a:text-is(${JSON.stringify(hostile)})`);
    assert.equal(await page.locator('h1').textContent(), hostile);
    assert.deepEqual(dialogs, []);
    assert.deepEqual(consoleErrors, []);
    // An unknown player's page with a tag in its name: 404, the name as text.
    const response = await page.goto(`${base}/players/%3Cscript%3Ealert(1)%3C%2Fscript%3E`);
    assert.equal(response.status(), 404);
    assert.match(await page.locator('main').textContent(), /<script>alert\(1\)<\/script>/);
    assert.equal(await page.locator('script').count(), 0);
    await page.context().close();
    // The 404 itself is the only error the console may show.
    assert.deepEqual(dialogs, []);
    assert.ok(consoleErrors.every((text) => text.includes('404')), consoleErrors.join('\n'));
});

test('the downloaded demo checks to the frame the page shows', async () => {
    const page = await openPage();
    await page.goto(`${base}/`);
    const cells = await rowOf(page, player);
    const row = page.locator('main table tbody tr', { hasText: player });
    const [download] = await Promise.all([
        page.waitForEvent('download'),
        row.locator('a', { hasText: 'demo' }).click(),
    ]);
    const file = path.join(work, download.suggestedFilename());
    await download.saveAs(file);
    const check = execFileSync(process.env.DRIFTLE_DEMO, ['check', file], { encoding: 'utf8' });
    const won = /^won (\d+)$/m.exec(check);
    assert.ok(won, check);
    assert.ok(cells.includes(won[1]), `check says won ${won[1]}, the row shows ${cells}`);
    // The run's page says the same frame, and the command that races it.
    await row.locator('a', { hasText: ' s' }).click();
    const text = await page.locator('main').textContent();
    assert.ok(text.includes(`won ${won[1]}`), text);
    assert.ok(text.includes(`driftle-demo race --run ${submitted.id}`), text);
    await page.context().close();
});

test('at 375 px wide nothing scrolls sideways', async () => {
    const page = await openPage({ width: 375, height: 812 });
    const pages = ['/', '/?all=1', `/players/${encodeURIComponent(player)}`,
        `/players/${encodeURIComponent(hostile)}`, `/runs/${submitted.id}`, '/players/nobody'];
    for (const address of pages) {
        await page.goto(`${base}${address}`);
        const { scroll, client } = await page.evaluate(() => ({
            scroll: document.documentElement.scrollWidth,
            client: document.documentElement.clientWidth,
        }));
        assert.ok(scroll <= client, `${address}: ${scroll} px wide in ${client} px`);
    }
    await page.context().close();
});

test('no request leaves the service\'s origin', () => {
    assert.ok(requests.length > 0);
    const elsewhere = requests.filter((url) => new URL(url).origin !== origin);
    assert.deepEqual(elsewhere, []);
    // A request the page's policy refused never starts, but says so in the console.
    assert.ok(consoleErrors.every((text) => text.includes('404')), consoleErrors.join('\n'));
});
