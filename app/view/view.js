// The view: draws the picture the program sends and reports what the person does. It decides nothing: every
// action goes to the program, and what the program's controls then hold comes back as the picture.
'use strict';

const controls = new Map();   // id -> { rec, el }
const surfaces = new Map();   // surface id -> the document drawn in its frame
const pictures = new Map();   // picture number -> its bytes as a data: address
let topLevels = [];
let modal = [];
let host = null;              // the control's place on the page
let overlay = null;           // the modal things the view draws itself
let tip = null;

// --- Sending -------------------------------------------------------------------------------------------

// One message after the other, in the order the person acted.
let sending = Promise.resolve();
function send(message) {
  sending = sending.then(() => fetch('input', {
    method: 'POST',
    headers: { 'Content-Type': 'application/json' },
    body: JSON.stringify(message),
  }).catch(() => {}));
  return sending;
}

let lastMove = 0;
function reportMove(event) {
  const now = Date.now();
  if (now - lastMove < 40 || !host) return;
  lastMove = now;
  const r = host.getBoundingClientRect();
  send({ k: 'move', x: Math.round(event.clientX - r.left), y: Math.round(event.clientY - r.top) });
}

// --- The page around the control ------------------------------------------------------------------------

function inert(root) {
  for (const bad of root.querySelectorAll('script, iframe, frame, embed, base, meta, link, noscript')) bad.remove();
  for (const el of root.querySelectorAll('*')) {
    for (const attribute of [...el.attributes]) {
      const name = attribute.name.toLowerCase();
      const value = attribute.value.trim().toLowerCase();
      if (name.startsWith('on') || ((name === 'href' || name === 'src') && value.startsWith('javascript:')))
        el.removeAttribute(attribute.name);
    }
  }
}

async function showPage() {
  const text = await (await fetch('page')).text();
  const page = new DOMParser().parseFromString(text, 'text/html');
  inert(page);
  if (page.title) document.title = page.title + ' \u2014 Scriven2';
  const object = page.querySelector('object');
  const place = page.createElement('div');
  place.className = 'sc-host';
  place.id = 'scriven-control';
  if (object) object.replaceWith(place);
  else page.body.append(place);
  const target = document.getElementById('page');
  for (const node of [...page.body.childNodes]) target.append(document.adoptNode(node));
  host = document.getElementById('scriven-control');
  overlay = document.createElement('div');
  overlay.style.position = 'absolute';
  overlay.style.left = '0';
  overlay.style.top = '0';
  overlay.style.zIndex = '80000';
  host.append(overlay);
  tip = document.createElement('div');
  tip.className = 'tip';
  tip.hidden = true;
  document.body.append(tip);
  host.addEventListener('mousemove', reportMove);
}

// --- Controls -------------------------------------------------------------------------------------------

const plain = (caption) => (caption || '').replace(/&(.)/g, '$1');

function element(tag, className, parent) {
  const el = document.createElement(tag);
  if (className) el.className = className;
  if (parent) parent.append(el);
  return el;
}

function placeOf(rec) {
  if (rec.p === 0) return host;
  const parent = controls.get(rec.p);
  return parent ? parent.el : null;
}

function hover(el, text) {
  el.onmouseenter = () => {
    if (!text) return;
    el.tipTimer = setTimeout(() => {
      if (!el.isConnected) return;
      const r = el.getBoundingClientRect();
      tip.textContent = text;
      tip.style.left = (r.left + window.scrollX) + 'px';
      tip.style.top = (r.bottom + window.scrollY + 4) + 'px';
      tip.hidden = false;
    }, 500);
  };
  el.onmouseleave = () => { clearTimeout(el.tipTimer); tip.hidden = true; };
}

function drawLine(c, rec) {
  const stroke = c.el.firstChild || element('div', 'stroke', c.el);
  const x = Math.min(rec.x1, rec.x2) - rec.x, y = Math.min(rec.y1, rec.y2) - rec.y;
  stroke.style.left = x + 'px';
  stroke.style.top = y + 'px';
  stroke.style.width = Math.max(1, Math.abs(rec.x2 - rec.x1)) + 'px';
  stroke.style.height = Math.max(1, Math.abs(rec.y2 - rec.y1)) + 'px';
  stroke.style.background = rec.col;
}

function drawToolbar(c, rec) {
  tip.hidden = true;
  c.el.replaceChildren();
  for (const b of rec.buttons) {
    if (b.style === 3) {
      element('div', 'sep', c.el).style.left = (b.x + b.w / 2 - 1) + 'px';
      continue;
    }
    if (b.style === 4) continue;
    const button = element('div', 'tb', c.el);
    button.dataset.key = b.key;
    if (b.pressed) button.classList.add('pressed');
    if (!b.e) button.classList.add('disabled');
    button.style.left = b.x + 'px';
    button.style.width = b.w + 'px';
    button.style.height = rec.bh + 'px';
    if (b.key) {
      const img = element('img', '', button);
      img.alt = b.cap || b.key;
      img.src = 'icons/' + b.key.toLowerCase().replace(/[^a-z0-9-]/g, '') + '.svg';
      img.onerror = () => { img.remove(); element('span', 'cap', button).textContent = b.cap || b.key; };
    }
    hover(button, b.tip);
    // The keyboard stays where it was (the document), as a toolbar takes no focus.
    button.onmousedown = (e) => e.preventDefault();
    button.onclick = (e) => { e.stopPropagation(); send({ k: 'button', i: rec.i, ix: b.ix }); };
  }
}

function drawTabs(c, rec) {
  tip.hidden = true;
  c.el.replaceChildren();
  c.el.classList.toggle('bottom', !!rec.bottom);
  const page = element('div', 'page', c.el);
  const row = rec.tabs.length ? rec.tabs[0].h : 20;
  if (rec.bottom) { page.style.top = '0'; page.style.bottom = row + 'px'; } else page.style.top = row + 'px';
  for (const t of rec.tabs) {
    const tab = element('div', 'tab' + (t.sel ? ' sel' : ''), c.el);
    tab.dataset.key = t.key;
    tab.textContent = plain(t.cap);
    tab.style.left = t.x + 'px';
    tab.style.top = t.y + 'px';
    tab.style.width = t.w + 'px';
    tab.style.height = t.h + 'px';
    hover(tab, t.tip);
    tab.onclick = (e) => { e.stopPropagation(); send({ k: 'tab', i: rec.i, ix: t.ix }); };
  }
}

// A text field whose text the program holds: what a person types, deletes and selects there goes to the
// program, and the field shows what the program then has.
function takeTyping(box, id) {
  box.addEventListener('beforeinput', (e) => {
    e.preventDefault();
    if (e.inputType === 'insertText' || e.inputType === 'insertReplacementText' || e.inputType === 'insertFromPaste')
      send({ k: 'type', i: id, text: e.data ?? (e.dataTransfer && e.dataTransfer.getData('text/plain')) ?? '' });
    else if (e.inputType === 'insertLineBreak' || e.inputType === 'insertParagraph')
      send({ k: 'type', i: id, text: '\r\n' });
    else if (e.inputType === 'deleteContentBackward')
      send({ k: 'textkey', i: id, key: 'backspace' });
    else if (e.inputType === 'deleteContentForward')
      send({ k: 'textkey', i: id, key: 'delete' });
  });
  box.sentSelections = [];
  const selection = () => {
    const start = box.selectionStart, end = box.selectionEnd;
    const r = controls.get(id).rec;
    if (start === r.ss && end - start === r.sl) return;
    box.sentSelections.push({ ss: start, sl: end - start });
    send({ k: 'textsel', i: id, ss: start, sl: end - start });
  };
  box.addEventListener('mouseup', selection);
  // A key moves the caret after its keydown: the move is reported once made, and until then no answer of
  // the program's puts the caret back.
  box.moving = 0;
  box.addEventListener('keydown', (e) => {
    if (!e.key.startsWith('Arrow') && e.key !== 'Home' && e.key !== 'End') return;
    box.moving += 1;
    setTimeout(() => { box.moving -= 1; selection(); }, 0);
  });
}

// The program's selection of a field shown there, unless it answers a move of the person's that later
// moves have overtaken: the field keeps the latest.
function showFieldSelection(box, rec) {
  if (box.moving) return;
  const sent = box.sentSelections;
  const answered = sent.findIndex((s) => s.ss === rec.ss && s.sl === rec.sl);
  if (answered >= 0) {
    sent.splice(0, answered + 1);
    if (sent.length) return;
  } else {
    sent.length = 0;
  }
  box.setSelectionRange(rec.ss, rec.ss + rec.sl);
}

function drawText(c, rec) {
  let box = c.el.firstChild;
  const tag = rec.ml ? 'TEXTAREA' : 'INPUT';
  if (!box || box.tagName !== tag) {
    c.el.replaceChildren();
    box = element(tag.toLowerCase(), '', c.el);
    box.spellcheck = false;
    takeTyping(box, rec.i);
    box.addEventListener('mousedown', (e) => { e.stopPropagation(); if (!controls.get(rec.i).rec.f) send({ k: 'click', i: rec.i, b: 1 }); });
  }
  const text = rec.ml ? rec.text : rec.text.replace(/\r?\n/g, ' ');
  if (box.value !== text) box.value = text;
  box.readOnly = !!rec.lk;
  box.disabled = !rec.e;
  if (rec.f) {
    if (document.activeElement !== box) box.focus({ preventScroll: true });
    showFieldSelection(box, rec);
  }
}

function drawList(c, rec) {
  let select = c.el.querySelector('select');
  if (!select) {
    select = element('select', '', c.el);
    if (rec.k === 'list') select.size = Math.max(2, Math.floor(rec.h / 14));
    select.addEventListener('change', () => send({ k: 'pick', i: rec.i, ix: select.selectedIndex }));
    select.addEventListener('mousedown', (e) => e.stopPropagation());
  }
  const items = rec.items.map((text) => { const o = document.createElement('option'); o.textContent = text; return o; });
  select.replaceChildren(...items);
  select.selectedIndex = rec.li;
  select.disabled = !rec.e;
  const editable = rec.k === 'combo' && rec.style === 0;
  c.el.classList.toggle('editable', editable);
  let field = c.el.querySelector('input');
  if (editable && !field) {
    field = element('input', '', c.el);
    field.spellcheck = false;
    takeTyping(field, rec.i);
    field.addEventListener('mousedown', (e) => e.stopPropagation());
  }
  if (field) {
    if (field.value !== rec.text) field.value = rec.text;
    field.disabled = !rec.e;
    if (rec.f) {
      if (document.activeElement !== field) field.focus({ preventScroll: true });
      showFieldSelection(field, rec);
    }
  }
}

function drawContent(c, rec) {
  const el = c.el;
  switch (rec.k) {
    case 'label': el.textContent = plain(rec.cap); break;
    case 'frame': {
      el.replaceChildren();
      if (rec.cap) element('span', 'legend', el).textContent = plain(rec.cap);
      break;
    }
    case 'button': {
      let b = el.firstChild;
      if (!b) {
        b = element('button', '', el);
        b.type = 'button';
        b.addEventListener('click', (e) => { e.stopPropagation(); send({ k: 'click', i: rec.i, b: 1 }); });
      }
      b.textContent = plain(rec.cap);
      b.disabled = !rec.e;
      break;
    }
    case 'check': {
      if (!el.firstChild) {
        const label = element('label', '', el);
        element('input', '', label).type = 'checkbox';
        element('span', '', label);
        label.addEventListener('click', (e) => { e.preventDefault(); e.stopPropagation(); send({ k: 'click', i: rec.i, b: 1 }); });
      }
      el.querySelector('input').checked = rec.val === 1;
      el.querySelector('input').indeterminate = rec.val === 2;
      el.querySelector('input').disabled = !rec.e;
      el.querySelector('span').textContent = plain(rec.cap);
      break;
    }
    case 'text': drawText(c, rec); break;
    case 'combo': case 'list': drawList(c, rec); break;
    case 'toolbar': drawToolbar(c, rec); break;
    case 'tabs': drawTabs(c, rec); break;
    case 'progress': {
      const fill = el.firstChild || element('div', 'fill', el);
      const span = rec.max - rec.min;
      fill.style.width = (span > 0 ? (100 * (rec.val - rec.min)) / span : 0) + '%';
      break;
    }
    case 'line': drawLine(c, rec); break;
    case 'picture': {
      if (!rec.has) { el.replaceChildren(); break; }
      // The picture itself where the program has its bytes, drawn from the top left at its own size or
      // stretched over the box; a drawing of a picture for one of the program's own.
      const img = el.querySelector('img') || element('img', '', el);
      img.alt = '';
      const own = rec.pic ? pictures.get(rec.pic) : undefined;
      const src = own || 'icons/picture.svg';
      if (img.getAttribute('src') !== src) img.setAttribute('src', src);
      img.classList.toggle('own', !!own);
      img.classList.toggle('stretch', !!own && rec.stretch);
      break;
    }
    case 'form': {
      let title = el.querySelector(':scope > .title');
      if (!title) {
        title = element('div', 'title', el);
        element('span', '', title);
        const x = element('button', 'x', title);
        x.type = 'button';
        x.textContent = '\u00d7';
        x.title = 'Close';
        x.addEventListener('click', (e) => { e.stopPropagation(); send({ k: 'closebox', i: rec.i }); });
        el.prepend(title);
      }
      title.firstChild.textContent = rec.cap;
      break;
    }
    case 'surface': drawSurface(c, rec); break;
    default: break;
  }
}

function drawControl(rec) {
  let c = controls.get(rec.i);
  if (!c) {
    c = { rec, el: element('div', 'c') };
    c.el.dataset.id = rec.i;
    controls.set(rec.i, c);
  }
  const kindChanged = c.rec.k !== rec.k;
  c.rec = rec;
  const el = c.el;
  if (kindChanged) el.replaceChildren();
  el.className = 'c k-' + rec.k + (rec.v ? '' : ' hidden') + (rec.e ? '' : ' disabled');
  el.dataset.name = rec.n + (rec.ix !== undefined ? '(' + rec.ix + ')' : '');
  el.style.left = rec.x + 'px';
  el.style.top = rec.y + 'px';
  el.style.width = Math.max(rec.w, rec.k === 'line' ? 1 : 0) + 'px';
  el.style.height = Math.max(rec.h, rec.k === 'line' ? 1 : 0) + 'px';
  el.style.zIndex = String(1000 - rec.z);
  if (!['line', 'label', 'check', 'picture'].includes(rec.k) || rec.bc !== '#f0f0f0') el.style.background = rec.bc;
  if (rec.k === 'label' || rec.k === 'check') el.style.background = 'transparent';
  el.style.color = rec.fc;
  const f = rec.font;
  el.style.fontWeight = f.b ? 'bold' : 'normal';
  el.style.fontStyle = f.it ? 'italic' : 'normal';
  el.style.textDecoration = f.u ? 'underline' : 'none';
  el.style.fontSize = Math.round((f.s * 96) / 72) + 'px';
  if (rec.k !== 'toolbar' && rec.k !== 'tabs') hover(el, rec.tip);
  drawContent(c, rec);
  return c;
}

// Every control to its container, in its place among its siblings.
function placeControls(recs) {
  for (const rec of recs) {
    const c = controls.get(rec.i);
    const place = placeOf(rec);
    if (place && c.el.parentNode !== place) place.append(c.el);
  }
}

function forget(id) {
  const c = controls.get(id);
  if (!c) return;
  c.el.remove();
  controls.delete(id);
  surfaces.delete(id);
}

// The mouse on the controls: clicks and double clicks go to the innermost control under the pointer.
function controlAt(target) {
  const el = target.closest && target.closest('.c');
  return el ? Number(el.dataset.id) : 0;
}

function wireMouse() {
  // Pressing on the controls' faces leaves the keyboard where it was, as on a desktop; fields take it.
  host.addEventListener('mousedown', (e) => {
    if (!e.target.closest('input, textarea, select')) e.preventDefault();
  });
  host.addEventListener('click', (e) => {
    const id = controlAt(e.target);
    if (id && !surfaces.has(id)) send({ k: 'click', i: id, b: 1 });
  });
  host.addEventListener('dblclick', (e) => {
    const id = controlAt(e.target);
    if (id && !surfaces.has(id)) send({ k: 'dblclick', i: id });
  });
  host.addEventListener('contextmenu', (e) => {
    const id = controlAt(e.target);
    e.preventDefault();
    if (id && !surfaces.has(id)) send({ k: 'click', i: id, b: 2 });
  });
}

// --- The document in its frame ---------------------------------------------------------------------------

function drawSurface(c, rec) {
  let s = surfaces.get(rec.i);
  if (!s) {
    const frame = element('iframe', '', c.el);
    // No script of the document runs: the frame is sandboxed without scripts, and its page forbids them.
    frame.setAttribute('sandbox', 'allow-same-origin');
    frame.title = 'document';
    s = { id: rec.i, frame, doc: null, nodes: new Map(), ids: new WeakMap(), pending: [], rec, caret: null, box: null };
    surfaces.set(rec.i, s);
    frame.addEventListener('load', () => {
      s.doc = frame.contentDocument;
      wireFrame(s);
      for (const change of s.pending) applyDoc(s, change);
      s.pending = [];
      showSelection(s);
    });
    frame.src = 'frame.html';
  }
  s.rec = rec;
  if (s.doc && s.fixed) frameFixed(s);
  if (s.doc) showSelection(s);
}

function make(s, n) {
  if (typeof n === 'number') return s.nodes.get(n) || null;
  const d = s.doc;
  let node;
  if ('t' in n) node = d.createTextNode(n.t);
  else if ('m' in n) node = d.createComment(n.m);
  else {
    try { node = d.createElement(n.n); } catch { node = d.createElement('span'); }
    setAttributes(node, n.a);
    for (const child of n.c) {
      const made = make(s, child);
      if (made) node.append(made);
    }
  }
  s.nodes.set(n.i, node);
  s.ids.set(node, n.i);
  return node;
}

function setAttributes(node, list) {
  const wanted = new Map();
  for (const [name, value] of list) wanted.set(name.toLowerCase(), value);
  for (const a of [...node.attributes]) if (!wanted.has(a.name)) node.removeAttribute(a.name);
  for (const [name, value] of wanted) {
    try { if (node.getAttribute(name) !== value) node.setAttribute(name, value); } catch { /* not a name the DOM takes */ }
  }
}

// The model's HTML, HEAD and BODY are the frame's own, so the frame keeps its document.
function frameFixed(s) {
  if (!s.fixed) s.fixed = [s.doc.createElement('base'), s.doc.createElement('style')];
  const [base, look] = s.fixed;
  const href = s.rec.doc.base || 'about:blank';
  if (base.getAttribute('href') !== href) base.href = href;
  const css = 'html { background: #fff; cursor: text; }' +
    (s.rec.doc.borders ? ' table, td, th { border: 1px dotted #8c8c8c !important; }' : '');
  if (look.textContent !== css) look.textContent = css;
  return s.fixed;
}

function applyDoc(s, change) {
  if (!s.doc) { s.pending.push(change); return; }
  const d = s.doc;
  if ('root' in change) {
    s.nodes.clear();
    s.ids = new WeakMap();
    d.head.replaceChildren(...frameFixed(s));
    d.body.replaceChildren();
    for (const a of [...d.body.attributes]) d.body.removeAttribute(a.name);
    const root = change.root;
    if (!root) return;
    s.nodes.set(root.i, d.documentElement);
    s.ids.set(d.documentElement, root.i);
    for (const part of root.c) {
      if (typeof part === 'object' && part.n === 'HEAD') {
        s.nodes.set(part.i, d.head);
        s.ids.set(d.head, part.i);
        for (const child of part.c) { const made = make(s, child); if (made) d.head.append(made); }
      } else if (typeof part === 'object' && part.n === 'BODY') {
        s.nodes.set(part.i, d.body);
        s.ids.set(d.body, part.i);
        setAttributes(d.body, part.a);
        for (const child of part.c) { const made = make(s, child); if (made) d.body.append(made); }
      }
    }
    return;
  }
  for (const n of change.nodes) {
    const node = s.nodes.get(n.i);
    if (!node) continue;
    if ('t' in n || 'm' in n) { node.data = 't' in n ? n.t : n.m; continue; }
    if (node === d.documentElement) continue;
    setAttributes(node, n.a);
    if (!('c' in n)) {
      // A stretch of the children changed: those dropped go, those put in their place come before the
      // child that follows the stretch, and the rest stay.
      for (const id of n.del) {
        const old = s.nodes.get(id);
        if (old && old.parentNode === node) old.remove();
      }
      const next = n.before === null ? null : s.nodes.get(n.before);
      const before = next && next.parentNode === node ? next : null;
      for (const child of n.ins) {
        const made = make(s, child);
        if (made) node.insertBefore(made, before);
      }
      continue;
    }
    const children = n.c.map((child) => make(s, child)).filter(Boolean);
    if (node === d.head) node.replaceChildren(...frameFixed(s), ...children);
    else node.replaceChildren(...children);
  }
  for (const id of change.gone) s.nodes.delete(id);
}

function domPoint(s, node, offset) {
  const length = node.nodeType === 3 ? node.data.length : node.childNodes.length;
  return [node, Math.min(offset, length)];
}

function showSelection(s) {
  const sel = s.rec.doc && s.rec.doc.sel;
  const win = s.frame.contentWindow;
  if (s.caret) { s.caret.remove(); s.caret = null; }
  if (s.box) { s.box.remove(); s.box = null; }
  if (!win || !sel) return;
  const selection = win.getSelection();
  if (sel.ctl) {
    selection.removeAllRanges();
    const el = s.nodes.get(sel.ctl);
    if (!el || !el.getBoundingClientRect) return;
    const r = el.getBoundingClientRect();
    s.box = element('div', 'ctlsel', controls.get(s.id).el);
    Object.assign(s.box.style, { left: r.left + 'px', top: r.top + 'px', width: r.width + 'px', height: r.height + 'px' });
    return;
  }
  const start = s.nodes.get(sel.s.i), end = s.nodes.get(sel.e.i);
  if (!start || !end) return;
  const range = s.doc.createRange();
  try {
    range.setStart(...domPoint(s, start, sel.s.o));
    range.setEnd(...domPoint(s, end, sel.e.o));
  } catch { return; }
  selection.removeAllRanges();
  if (!range.collapsed) { selection.addRange(range); return; }
  let r = range.getClientRects()[0] || range.getBoundingClientRect();
  if (!r || (r.height === 0 && r.top === 0)) {
    const holder = start.nodeType === 1 ? start : start.parentElement;
    r = holder ? holder.getBoundingClientRect() : null;
    if (r) r = { left: r.left, top: r.top, height: Math.min(r.height || 16, 18) };
  }
  if (!r) return;
  s.caret = element('div', 'caret', controls.get(s.id).el);
  Object.assign(s.caret.style, { left: Math.round(r.left) + 'px', top: Math.round(r.top) + 'px', height: Math.max(12, Math.round(r.height)) + 'px' });
}

// A DOM point of the frame as a point of the model.
function modelPoint(s, node, offset) {
  while (node && !s.ids.has(node)) {
    const parent = node.parentNode;
    if (!parent) return null;
    offset = [...parent.childNodes].indexOf(node) + 1;
    node = parent;
  }
  return node ? { i: s.ids.get(node), o: offset } : null;
}

const objectTags = new Set(['IMG', 'TABLE', 'HR']);

function objectAt(s, target) {
  const el = target && target.nodeType === 1 ? target : null;
  return el && objectTags.has(el.tagName) && s.ids.has(el) ? s.ids.get(el) : 0;
}

function pointOf(s, event) {
  const d = s.doc;
  const at = d.caretPositionFromPoint ? d.caretPositionFromPoint(event.clientX, event.clientY) : null;
  if (at) return modelPoint(s, at.offsetNode, at.offset);
  const range = d.caretRangeFromPoint ? d.caretRangeFromPoint(event.clientX, event.clientY) : null;
  return range ? modelPoint(s, range.startContainer, range.startOffset) : null;
}

function wireFrame(s) {
  const d = s.doc;
  d.addEventListener('mousemove', (e) => {
    const r = s.frame.getBoundingClientRect();
    reportMove({ clientX: e.clientX + r.left, clientY: e.clientY + r.top });
  });
  d.addEventListener('mouseup', (e) => {
    if (e.button !== 0 || e.detail > 1) return;
    const object = objectAt(s, e.target);
    if (object) { send({ k: 'sclick', i: s.id, node: object }); return; }
    const selection = s.frame.contentWindow.getSelection();
    if (selection.rangeCount && !selection.isCollapsed) {
      const a = modelPoint(s, selection.anchorNode, selection.anchorOffset);
      const f = modelPoint(s, selection.focusNode, selection.focusOffset);
      if (a && f) { send({ k: 'sselect', i: s.id, a, f }); return; }
    }
    const p = pointOf(s, e);
    if (p) send({ k: 'sclick', i: s.id, p });
  });
  d.addEventListener('dblclick', (e) => {
    const object = objectAt(s, e.target);
    if (object) { send({ k: 'sdblclick', i: s.id, node: object }); return; }
    const p = pointOf(s, e);
    if (p) send({ k: 'sdblclick', i: s.id, p });
  });
  d.addEventListener('contextmenu', (e) => {
    e.preventDefault();
    const at = { k: 'sright', i: s.id, x: Math.max(0, Math.round(e.clientX)), y: Math.max(0, Math.round(e.clientY)) };
    const object = objectAt(s, e.target);
    if (object) { send({ ...at, node: object }); return; }
    const p = pointOf(s, e);
    send(p ? { ...at, p } : at);
  });
  // Whether the model's selection is the one a move asked for.
  const same = (p, q) => p.i === q.i && p.o === q.o;
  const answers = (sel, m) => !!sel && !sel.ctl &&
    (sel.bw ? same(sel.e, m.a) && same(sel.s, m.f) : same(sel.s, m.a) && same(sel.e, m.f));
  // The browser lays the text out, so it moves the caret by a character or a line; the surface then takes
  // the place it reached (with Shift, the stretch from where the selection began).
  const moves = {
    ArrowLeft: ['backward', 'character'], ArrowRight: ['forward', 'character'],
    ArrowUp: ['backward', 'line'], ArrowDown: ['forward', 'line'],
    Home: ['backward', 'lineboundary'], End: ['forward', 'lineboundary'],
  };
  d.addEventListener('keydown', (e) => {
    if (e.ctrlKey || e.metaKey || e.altKey) return;
    const move = moves[e.key];
    if (move) {
      e.preventDefault();
      // The frame holds no selection for a caret (the view draws it): the model's is put there first, or,
      // while the model has not yet answered the last move (it has answered none, or only earlier ones),
      // where that move went.
      const sel = s.rec.doc && s.rec.doc.sel;
      let anchor, focus;
      let chained = false;
      if (s.moved && s.moved.from !== sel) {
        const answered = s.moved.sent.findIndex((m) => answers(sel, m));
        if (answered >= 0 && answered < s.moved.sent.length - 1) {
          s.moved.sent.splice(0, answered + 1);
          s.moved.from = sel;
        }
      }
      if (s.moved && s.moved.from === sel) {
        ({ anchor, focus } = s.moved);
        chained = true;
      } else {
        const start = sel && !sel.ctl && s.nodes.get(sel.s.i), end = sel && !sel.ctl && s.nodes.get(sel.e.i);
        if (!start || !end) return;
        const first = domPoint(s, start, sel.s.o), last = domPoint(s, end, sel.e.o);
        [anchor, focus] = sel.bw ? [last, first] : [first, last];
      }
      const selection = s.frame.contentWindow.getSelection();
      selection.setBaseAndExtent(anchor[0], anchor[1], focus[0], focus[1]);
      selection.modify(e.shiftKey ? 'extend' : 'move', move[0], move[1]);
      const a = modelPoint(s, selection.anchorNode, selection.anchorOffset);
      const f = modelPoint(s, selection.focusNode, selection.focusOffset);
      s.moved = { from: sel, sent: chained ? s.moved.sent : [], anchor: [selection.anchorNode, selection.anchorOffset],
        focus: [selection.focusNode, selection.focusOffset] };
      if (a && f) {
        s.moved.sent.push({ a, f });
        send({ k: 'sselect', i: s.id, a, f });
      }
      return;
    }
    let message = null;
    if (e.key === 'Enter') message = { k: 'skey', i: s.id, key: e.shiftKey ? 'shift-enter' : 'enter' };
    else if (e.key === 'Backspace') message = { k: 'skey', i: s.id, key: 'backspace' };
    else if (e.key === 'Delete') message = { k: 'skey', i: s.id, key: 'delete' };
    else if (e.key.length === 1) message = { k: 'stype', i: s.id, text: e.key };
    if (!message) return;
    e.preventDefault();
    send(message);
  });
  // Links do not take the frame anywhere.
  d.addEventListener('click', (e) => e.preventDefault());
}

// --- Modal things the view draws itself --------------------------------------------------------------------

function drawMenu(entries, parent) {
  const menu = element('div', 'menu', parent);
  for (const e of entries) {
    if (e.sep) { element('div', 'sep', menu); continue; }
    const entry = element('div', 'entry', menu);
    entry.dataset.caption = e.cap;
    element('span', '', entry).textContent = e.cap;
    element('span', '', entry).textContent = e.sc || '';
    if (e.gray) entry.classList.add('gray');
    if (e.chk) entry.classList.add('chk');
    if (e.sub) { entry.classList.add('sub'); drawMenu(e.sub, entry); }
    entry.addEventListener('mousedown', (ev) => ev.preventDefault());
    entry.addEventListener('click', (ev) => {
      ev.stopPropagation();
      if (!e.gray && !e.sub) send({ k: 'popup', choose: e.id });
    });
  }
  return menu;
}

function dialog(title, build, buttons) {
  const box = element('div', 'dialog', overlay);
  element('div', 'title', box).textContent = title;
  const body = element('div', 'body', box);
  build(body);
  const row = element('div', 'buttons', box);
  for (const [caption, act] of buttons) {
    const b = element('button', '', row);
    b.type = 'button';
    b.textContent = caption;
    b.addEventListener('click', act);
  }
  return box;
}

function drawModal() {
  overlay.replaceChildren();
  const last = modal[modal.length - 1];
  if (!last) return;
  const backdrop = element('div', 'backdrop', overlay);
  if (last.kind === 'form') {
    // The modal form stays above the backdrop; the rest cannot be reached.
    backdrop.style.zIndex = '0';
    overlay.style.zIndex = '1500';
    return;
  }
  overlay.style.zIndex = '80000';
  if (last.kind === 'popup') {
    backdrop.addEventListener('mousedown', () => send({ k: 'popup', elsewhere: true }));
    const menu = drawMenu(last.entries, overlay);
    menu.classList.add('popup');
    menu.style.left = last.x + 'px';
    menu.style.top = last.y + 'px';
  } else if (last.kind === 'msgbox') {
    dialog(last.title, (body) => { body.textContent = last.prompt; },
      last.buttons.map((b) => [b.cap, () => send({ k: 'msgbox', r: b.r })])).classList.add('msgbox');
  } else if (last.kind === 'file') {
    let path, filter;
    dialog(last.title, (body) => {
      path = element('input', '', body);
      path.type = 'text';
      path.value = last.file;
      path.name = 'path';
      if (last.filters.length) {
        filter = element('select', '', body);
        last.filters.forEach(([d, p], n) => {
          const o = element('option', '', filter);
          o.textContent = d + ' (' + p + ')';
          o.selected = n + 1 === last.fi;
        });
      }
    }, [['OK', () => send({ k: 'file', path: path.value, fi: filter ? filter.selectedIndex + 1 : 0 })],
        ['Cancel', () => send({ k: 'file', cancel: true })]]).classList.add('filechooser');
  } else if (last.kind === 'colour') {
    let colour;
    dialog(last.title, (body) => {
      colour = element('input', '', body);
      colour.type = 'color';
      colour.value = last.color;
    }, [['OK', () => send({ k: 'colour', color: colour.value })],
        ['Cancel', () => send({ k: 'colour', cancel: true })]]).classList.add('colourchooser');
  }
}

document.addEventListener('keydown', (e) => {
  const last = modal[modal.length - 1];
  if (e.key === 'Escape' && last && last.kind === 'popup') send({ k: 'popup', escape: true });
});

// The windows on the screen in their order, the frontmost last; a modal form above everything else.
function stackWindows() {
  topLevels.forEach((id, n) => { const c = controls.get(id); if (c) c.el.style.zIndex = String(100 + n); });
  const last = modal[modal.length - 1];
  const form = last && last.kind === 'form' ? controls.get(last.i) : null;
  if (form) form.el.style.zIndex = '2000';
}

// --- The picture ---------------------------------------------------------------------------------------------

function apply(message) {
  if (message.type === 'end') {
    document.documentElement.dataset.ended = '1';
    document.getElementById('viewstate').textContent = 'the editor has ended';
    return;
  }
  if (message.type === 'whole') {
    for (const id of [...controls.keys()]) forget(id);
    pictures.clear();
  }
  for (const [n, src] of Object.entries(message.pictures || {})) pictures.set(Number(n), src);
  for (const id of message.gone || []) forget(id);
  const recs = message.controls || [];
  // Surfaces first take in their documents' changes, so that selections find their nodes.
  for (const rec of recs) drawControl(rec);
  placeControls(recs);
  for (const [id, change] of Object.entries(message.docs || {})) {
    const s = surfaces.get(Number(id));
    if (s) applyDoc(s, change);
  }
  if (message.top) topLevels = message.top;
  if (message.modal) { modal = message.modal; drawModal(); }
  stackWindows();
  for (const s of surfaces.values()) if (s.doc) showSelection(s);
  document.documentElement.dataset.turns = String(Number(document.documentElement.dataset.turns || 0) + 1);
}

async function start() {
  await showPage();
  wireMouse();
  document.getElementById('viewclose').addEventListener('click', async () => {
    await send({ k: 'close' });
    document.getElementById('viewstate').textContent = 'closed';
  });
  const events = new EventSource('events');
  events.onopen = () => { document.getElementById('viewstate').textContent = 'connected'; };
  events.onmessage = (e) => apply(JSON.parse(e.data));
  events.onerror = () => {
    document.getElementById('viewstate').textContent = document.documentElement.dataset.ended ? 'the editor has ended' : 'reconnecting';
    if (document.documentElement.dataset.ended) events.close();
  };
}

start();
