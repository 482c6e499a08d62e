// The page's own texts (labels, tooltips, aria-labels, messages), each by the
// context and the source it has in translations/*.ts, where the translation
// tool finds it here. Where the window says the same thing its context and
// source are used, so one translation serves both: a menu entry's source
// ("&Undo\tCtrl+Z") gives the label without its accelerator and shortcut, a
// status tip's ("Create a new document\nNew") its first line unless the
// entry names another. app.js looks each one up in the module's catalogue;
// a text the catalogue lacks stays English.
//
// A plain script, not a module: the translation tool reads plain JavaScript
// only. It runs before app.js and leaves PAGE_TEXTS for it.
var QT_TRANSLATE_NOOP = function (context, source) {
  return [context, source, 0];
};

// The status tip's second line ("Zoom In (Ctrl++)") in place of its first.
var secondLine = function (entry) {
  entry[2] = 1;
  return entry;
};

var PAGE_TEXTS = {
  // The bars and their groups.
  tools: QT_TRANSLATE_NOOP("CMainFrame", "Tools"),
  file: QT_TRANSLATE_NOOP("Menu", "&File"),
  edit: QT_TRANSLATE_NOOP("Menu", "&Edit"),
  help: QT_TRANSLATE_NOOP("Menu", "&Help"),
  tool: QT_TRANSLATE_NOOP("Page", "Tool"),
  prospective: QT_TRANSLATE_NOOP("Page", "Prospective objects"),
  zoom: QT_TRANSLATE_NOOP("Page", "Zoom"),
  drawing: QT_TRANSLATE_NOOP("CMainFrame", "Drawing"),

  new: QT_TRANSLATE_NOOP("Command", "&New\tCtrl+N"),
  newTip: QT_TRANSLATE_NOOP("Command", "Create a new document\nNew"),
  open: QT_TRANSLATE_NOOP("Command", "&Open...\tCtrl+O"),
  openTip: QT_TRANSLATE_NOOP("Page", "Open a construction or an exercise"),
  save: QT_TRANSLATE_NOOP("Command", "&Save\tCtrl+S"),
  saveTip: QT_TRANSLATE_NOOP("Page", "Download the construction"),
  export: QT_TRANSLATE_NOOP("Page", "Export…"),
  exportTip: QT_TRANSLATE_NOOP("Page", "Save a picture of the drawing (PNG, SVG, PDF or TikZ)"),
  share: QT_TRANSLATE_NOOP("Page", "Share"),
  shareTip: QT_TRANSLATE_NOOP("Page", "Put the construction into the address and copy it"),
  exercises: QT_TRANSLATE_NOOP("GExerciseList", "Exercises"),
  exercisesTip: QT_TRANSLATE_NOOP("Page", "List the exercises that come with Tesmar"),
  undo: QT_TRANSLATE_NOOP("Command", "&Undo\tCtrl+Z"),
  undoTip: QT_TRANSLATE_NOOP("Page", "Undo (Ctrl+Z)"),
  undoWhat: QT_TRANSLATE_NOOP("Page", "Undo %1 (Ctrl+Z)"),
  redo: QT_TRANSLATE_NOOP("Command", "&Redo\tCtrl+Shift+Z"),
  redoTip: QT_TRANSLATE_NOOP("Page", "Redo (Ctrl+Y)"),
  redoWhat: QT_TRANSLATE_NOOP("Page", "Redo %1 (Ctrl+Y)"),

  // The compound tools: the menu, the bar of the use going on.
  compoundTools: QT_TRANSLATE_NOOP("CMainFrame", "Compound Tools"),
  toolsMenu: QT_TRANSLATE_NOOP("Menu", "&Tools"),
  toolsMenuTip: QT_TRANSLATE_NOOP("Page", "Use a compound tool: choose its inputs one after another"),
  toolUse: QT_TRANSLATE_NOOP("Page", "Tool use"),
  cancelToolTip: QT_TRANSLATE_NOOP("Page", "Stop using the tool"),
  toolNotAllowed: QT_TRANSLATE_NOOP("Session", "%1 is not one of this exercise's tools."),

  arrow: QT_TRANSLATE_NOOP("Command", "&Arrow"),
  arrowTip: QT_TRANSLATE_NOOP("Page", "Choose objects, drag given points"),
  cross: QT_TRANSLATE_NOOP("Command", "&Cross"),
  crossTip: QT_TRANSLATE_NOOP("Page", "Give points"),
  hand: QT_TRANSLATE_NOOP("Command", "&Hand"),
  handTip: QT_TRANSLATE_NOOP("Page", "Grab and shift the drawing"),
  magnifier: QT_TRANSLATE_NOOP("Command", "&Magnifier"),
  magnifierTip: QT_TRANSLATE_NOOP("Page", "Zoom: press to zoom in, Shift+press to zoom out, drag to shift"),

  points: QT_TRANSLATE_NOOP("Command", "&Points"),
  pointsTip: QT_TRANSLATE_NOOP("Command", "Show prospective points\nPoints"),
  lines: QT_TRANSLATE_NOOP("Command", "&Lines"),
  linesTip: QT_TRANSLATE_NOOP("Command", "Show prospective lines\nLines"),
  circles: QT_TRANSLATE_NOOP("Command", "&Circles"),
  circlesTip: QT_TRANSLATE_NOOP("Command", "Show prospective circles\nCircles"),
  hidden: QT_TRANSLATE_NOOP("Page", "Hidden"),
  hiddenTip: QT_TRANSLATE_NOOP("Command", "Draw hidden steps faintly\nShow Hidden Steps"),
  zoomInTip: secondLine(QT_TRANSLATE_NOOP("Command", "Increase magnification\nZoom In (Ctrl++)")),
  zoomOutTip: secondLine(QT_TRANSLATE_NOOP("Command", "Decrease magnification\nZoom Out (Ctrl+-)")),
  zoomResetTip: secondLine(QT_TRANSLATE_NOOP("Command", "Return to the first magnification and position\nZoom Reset (Ctrl+0)")),

  helpTip: QT_TRANSLATE_NOOP("Command", "Show the manual: tools, playback, exercises, files\nTesmar Manual (F1)"),
  about: QT_TRANSLATE_NOOP("Page", "About…"),
  aboutTitle: QT_TRANSLATE_NOOP("CAboutDlg", "About Tesmar"),
  version: QT_TRANSLATE_NOOP("Page", "Version %1"),
  aboutText: QT_TRANSLATE_NOOP("Page", "Constructions with straightedge and compass, in the browser."),
  settings: QT_TRANSLATE_NOOP("Page", "Settings"),
  language: QT_TRANSLATE_NOOP("Page", "Language"),
  asBrowser: QT_TRANSLATE_NOOP("Page", "As the browser"),

  // The drawing, the kept work and playback.
  keptWork: QT_TRANSLATE_NOOP("Page", "Kept work"),
  restore: QT_TRANSLATE_NOOP("Page", "Restore"),
  discard: QT_TRANSLATE_NOOP("Page", "Discard"),
  keptSince: QT_TRANSLATE_NOOP("Page", "Unsaved work from %1 is kept in this browser."),
  playback: QT_TRANSLATE_NOOP("GPlaybackBar", "Playback"),
  firstTip: QT_TRANSLATE_NOOP("Command", "Show the first step only\nFirst Step"),
  previousTip: QT_TRANSLATE_NOOP("Command", "Show one step less\nPrevious Step"),
  play: QT_TRANSLATE_NOOP("Command", "Play"),
  pause: QT_TRANSLATE_NOOP("Page", "Pause"),
  playTip: QT_TRANSLATE_NOOP("Command", "Add one step after another\nPlay/Pause"),
  nextTip: QT_TRANSLATE_NOOP("Command", "Show one step more\nNext Step"),
  lastTip: QT_TRANSLATE_NOOP("Command", "Show every step\nLast Step"),
  stepsShown: QT_TRANSLATE_NOOP("Page", "Steps shown"),
  stepOf: QT_TRANSLATE_NOOP("CMainFrame", "Step %1 of %2"),
  interval: QT_TRANSLATE_NOOP("Page", "Milliseconds from one step to the next in playback"),

  // The panel.
  objects: QT_TRANSLATE_NOOP("GDialogBar", "Objects"),
  exercise: QT_TRANSLATE_NOOP("GExercisePanel", "Exercise"),
  atPar: QT_TRANSLATE_NOOP("Page", "At or under par"),
  atParMoves: QT_TRANSLATE_NOOP("Page", "At or under par in moves"),
  hint: QT_TRANSLATE_NOOP("Command", "&Hint\tCtrl+H"),
  hintTip: QT_TRANSLATE_NOOP("Command", "Show the next object a solution needs\nHint (Ctrl+H)"),
  constructObject: QT_TRANSLATE_NOOP("GDialogBar", "Construct Object"),
  toggle: QT_TRANSLATE_NOOP("Command", "Toggle\tSpace"),
  toggleTip: QT_TRANSLATE_NOOP("Command", "Show the next object the chosen pair makes\nToggle (Space)"),
  construct: QT_TRANSLATE_NOOP("Command", "Construct\tEnter"),
  constructTip: QT_TRANSLATE_NOOP("Command", "Construct the pending object\nConstruct (Enter)"),
  clear: QT_TRANSLATE_NOOP("Command", "Clear\tEsc"),
  clearTip: QT_TRANSLATE_NOOP("Command", "Clear the choice\nClear (Esc)"),
  delete: QT_TRANSLATE_NOOP("Command", "Delete\tDel"),
  deleteTip: QT_TRANSLATE_NOOP("Command", "Delete the chosen step and every step built on it\nDelete (Del)"),
  hideStep: QT_TRANSLATE_NOOP("Command", "&Hide Step\tCtrl+Shift+H"),
  showStep: QT_TRANSLATE_NOOP("Page", "Show Step"),
  hideStepTip: QT_TRANSLATE_NOOP("Command", "Hide the chosen step from the drawing, or show it again\nHide Step (Ctrl+Shift+H)"),
  constructedObjects: QT_TRANSLATE_NOOP("GDialogBar", "Constructed Objects"),
  panels: QT_TRANSLATE_NOOP("Page", "Panels"),
  // The input bar and Place Point.
  inputBar: QT_TRANSLATE_NOOP("GInputBar", "Input Bar"),
  inputStep: QT_TRANSLATE_NOOP("GInputBar", "Step:"),
  inputPlaceholder: QT_TRANSLATE_NOOP("GInputBar", "Type a step, such as Line(pA,pB), and press Enter"),
  inputCompletions: QT_TRANSLATE_NOOP("Page", "Completions"),
  placePoint: QT_TRANSLATE_NOOP("Command", "&Place Point..."),
  placePointTip: QT_TRANSLATE_NOOP("Command", "Place the chosen given point at the coordinates you type\nPlace Point"),
  placeTitle: QT_TRANSLATE_NOOP("CPlacePointDlg", "Place Point %1"),
  placeHeading: secondLine(QT_TRANSLATE_NOOP("Command", "Place the chosen given point at the coordinates you type\nPlace Point")),
  placeX: QT_TRANSLATE_NOOP("CPlacePointDlg", "&x:"),
  placeY: QT_TRANSLATE_NOOP("CPlacePointDlg", "&y:"),
  ok: QT_TRANSLATE_NOOP("Page", "OK"),
  relations: QT_TRANSLATE_NOOP("GRelationsPanel", "Relations"),
  relationsTip: QT_TRANSLATE_NOOP("Command", "List what holds among the objects, and whether it always does\nRelations"),
  relationsFound: QT_TRANSLATE_NOOP("GRelationsPanel", "Relations found"),
  constructedCounts: QT_TRANSLATE_NOOP("Page", "Constructed Objects (%1 L, %2 C)"),
  constructedSteps: QT_TRANSLATE_NOOP("GDialogBar", "Constructed steps"),

  // Dialogs.
  close: QT_TRANSLATE_NOOP("Page", "Close"),
  cancel: QT_TRANSLATE_NOOP("Page", "Cancel"),
  exportHeading: QT_TRANSLATE_NOOP("Page", "Export a picture"),
  exportType: QT_TRANSLATE_NOOP("Page", "Type:"),
  pngImage: QT_TRANSLATE_NOOP("CMainFrame", "PNG Image (*.png)"),
  svgImage: QT_TRANSLATE_NOOP("CMainFrame", "SVG Image (*.svg)"),
  pdfDocument: QT_TRANSLATE_NOOP("CMainFrame", "PDF Document (*.pdf)"),
  tikzPicture: QT_TRANSLATE_NOOP("CMainFrame", "TikZ picture (*.tex)"),
  exportBackground: QT_TRANSLATE_NOOP("CPictureExportDlg", "&Background:"),
  black: QT_TRANSLATE_NOOP("CPictureExportDlg", "Black"),
  white: QT_TRANSLATE_NOOP("CPictureExportDlg", "White"),
  exportWidth: QT_TRANSLATE_NOOP("Page", "Width (pixels):"),
  exportSave: QT_TRANSLATE_NOOP("Page", "Export"),
  pdfByPrinting: QT_TRANSLATE_NOOP("Page", "The PDF is made by printing: choose “Save as PDF” as the printer."),
  cannotDraw: QT_TRANSLATE_NOOP("Page", "Cannot draw the picture."),
  copySteps: QT_TRANSLATE_NOOP("Command", "&Copy Step List"),
  copyStepsTip: QT_TRANSLATE_NOOP("Command", "Copy the list of steps to the clipboard as text\nCopy Step List"),
  copiedSteps: QT_TRANSLATE_NOOP("Page", "Copied the step list."),
  copyRefused: QT_TRANSLATE_NOOP("Page", "The browser did not let the page copy."),
  dropHint: QT_TRANSLATE_NOOP("Page", "Drop a .tsm or .tsme file to open it"),
  saveChanges: QT_TRANSLATE_NOOP("CTesmarApp", "Save changes to %1?"),

  // The keys' names in shortcuts ("Ctrl+Shift+H").
  keyCtrl: QT_TRANSLATE_NOOP("Page", "Ctrl"),
  keyShift: QT_TRANSLATE_NOOP("Page", "Shift"),
  keySpace: QT_TRANSLATE_NOOP("Page", "Space"),
  keyEnter: QT_TRANSLATE_NOOP("Page", "Enter"),
  keyEsc: QT_TRANSLATE_NOOP("Page", "Esc"),
  keyDel: QT_TRANSLATE_NOOP("Page", "Del"),

  // Messages on the status line.
  loading: QT_TRANSLATE_NOOP("Page", "Loading…"),
  nothingUnder: QT_TRANSLATE_NOOP("Page", "Nothing lies under the cursor."),
  unexpectedFormat: QT_TRANSLATE_NOOP("ConstructionFile", "Unexpected file format."),
  noHint: QT_TRANSLATE_NOOP("Page", "No further hint: nothing is lacking."),
  listUnreadable: QT_TRANSLATE_NOOP("Page", "The list of exercises cannot be read."),
  exerciseUnreadable: QT_TRANSLATE_NOOP("Page", "Cannot read the exercise %1."),
  exported: QT_TRANSLATE_NOOP("Page", "Exported %1."),
  savedAs: QT_TRANSLATE_NOOP("Page", "Saved as %1."),
  linkTooLong: QT_TRANSLATE_NOOP("Page", "The link would be %1 MB long, and browsers open links of up to 2 MB. Save the construction as a file to pass it on instead?"),
  noLink: QT_TRANSLATE_NOOP("Page", "No link: it would be %1 MB long, more than browsers open (2 MB)."),
  linkCopied: QT_TRANSLATE_NOOP("Page", "The link to this construction is in the address bar and copied."),
  linkInAddress: QT_TRANSLATE_NOOP("Page", "The link to this construction is in the address bar."),
  linkNoSteps: QT_TRANSLATE_NOOP("Page", "The link holds no construction: it has no steps."),
  keptUnreadable: QT_TRANSLATE_NOOP("Page", "The kept work cannot be read."),
  keptBack: QT_TRANSLATE_NOOP("Page", "The kept work is back."),
  linkNotShare: QT_TRANSLATE_NOOP("Page", "The link is damaged: it is not in the form Share makes."),
  linkEmpty: QT_TRANSLATE_NOOP("Page", "The link is empty: it holds no construction."),
  linkTooLarge: QT_TRANSLATE_NOOP("Page", "The construction in the link is too large."),
  linkUnpack: QT_TRANSLATE_NOOP("Page", "The link is damaged: its construction cannot be unpacked."),
};
