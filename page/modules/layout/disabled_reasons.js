// No control stays disabled without saying why: while a control of the top
// bar or the canvas is disabled its tooltip gives the reason, and once it is
// enabled its own tooltip (if it has one) comes back.

// Why each control can be disabled; a control not listed gets FALLBACK, and
// one whose reason depends on the browser names it in data-reason.
const REASONS = {
  newScene: 'Η μηχανή φυσικής φορτώνεται ακόμη',
  save: 'Δεν υπάρχει ακόμη σκηνή για αποθήκευση',
  report: 'Ανοίξτε πρώτα μια σκηνή',
  share: 'Η κοινοποίηση χρειάζεται την υπηρεσία της τάξης, που δεν υπάρχει ακόμη σε αυτή την έκδοση',
  assign: 'Η ανάθεση χρειάζεται την υπηρεσία της τάξης, που δεν υπάρχει ακόμη σε αυτή την έκδοση',
  libraryButton: 'Η βιβλιοθήκη σκηνών δεν υπάρχει ακόμη σε αυτή την έκδοση',
  template: 'Η βιβλιοθήκη σκηνών δεν υπάρχει ακόμη σε αυτή την έκδοση',
  run: 'Η σκηνή δεν έχει κόσμο να τρέξει',
  step: 'Η σκηνή δεν έχει κόσμο να τρέξει',
  stepTen: 'Η σκηνή δεν έχει κόσμο να τρέξει',
  reset: 'Η σκηνή δεν έχει κόσμο να τρέξει',
  record: 'Ανοίξτε πρώτα μια σκηνή για να γράψετε βίντεο',
  sound: 'Αυτός ο περιηγητής δεν παίζει ήχο',
  undoButton: 'Δεν υπάρχει αλλαγή για αναίρεση',
  redoButton: 'Δεν υπάρχει αλλαγή για επανάληψη',
  addMenu: 'Ανοίξτε πρώτα μια σκηνή',
  addGraph: 'Ανοίξτε πρώτα μια σκηνή',
  viewMenu: 'Ανοίξτε πρώτα μια σκηνή',
  runsMenu: 'Ανοίξτε πρώτα μια σκηνή που τρέχει',
  settings: 'Ανοίξτε πρώτα μια σκηνή',
};
const FALLBACK = 'Δεν είναι διαθέσιμο τώρα';
const CONTROLS = 'button, select, input';

// A listed control shows its reason over its own tooltip while disabled; an
// unlisted one that says nothing gets FALLBACK; one that explains itself
// (the menus of the graphs and runs set their own reasons) is left alone.
function explain(control) {
  const data = control.dataset;
  if (control.disabled) {
    const reason = data.reason || REASONS[control.id];
    if (reason) {
      if (data.ownTitle === undefined) data.ownTitle = control.getAttribute('title') || '';
      control.title = reason;
    } else if (!control.getAttribute('title')) {
      data.reasonSet = '';
      control.title = FALLBACK;
    }
  } else if (data.ownTitle !== undefined) {
    if (data.ownTitle) control.title = data.ownTitle;
    else control.removeAttribute('title');
    delete data.ownTitle;
  } else if (data.reasonSet !== undefined) {
    control.removeAttribute('title');
    delete data.reasonSet;
  }
}

// Watches the controls under `roots`, now and as they change.
export function explainDisabledControls(roots) {
  for (const root of roots) {
    for (const control of root.querySelectorAll(CONTROLS)) explain(control);
    new MutationObserver((changes) => {
      for (const change of changes) {
        if (change.type === 'attributes' && change.target.matches(CONTROLS)) explain(change.target);
        for (const node of change.addedNodes || []) {
          if (node.nodeType !== 1) continue;
          if (node.matches(CONTROLS)) explain(node);
          for (const control of node.querySelectorAll(CONTROLS)) explain(control);
        }
      }
    }).observe(root, { subtree: true, childList: true, attributes: true, attributeFilter: ['disabled', 'data-reason'] });
  }
}
