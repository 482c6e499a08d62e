<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>CAboutDlg</name>
    <message>
        <source>About Tesmar</source>
        <translation>Über Tesmar</translation>
    </message>
</context>
<context>
    <name>CExerciseListModel</name>
    <message>
        <source>Cannot be read</source>
        <translation>Nicht lesbar</translation>
    </message>
    <message>
        <source>Not solved</source>
        <translation>Nicht gelöst</translation>
    </message>
    <message>
        <source>★ Solved in %1</source>
        <translation>★ Gelöst, Bestwert %1</translation>
    </message>
    <message>
        <source>Solved in %1</source>
        <translation>Gelöst, Bestwert %1</translation>
    </message>
    <message>
        <source>Exercise</source>
        <translation>Aufgabe</translation>
    </message>
    <message>
        <source>Par</source>
        <translation>Par</translation>
    </message>
    <message>
        <source>Progress</source>
        <translation>Fortschritt</translation>
    </message>
</context>
<context>
    <name>CExerciseSession</name>
    <message>
        <source>The exercise&apos;s start cannot be changed.</source>
        <translation>Der Anfang der Aufgabe kann nicht geändert werden.</translation>
    </message>
    <message>
        <source>%1 belongs to the exercise&apos;s start and cannot be deleted.</source>
        <translation>%1 gehört zum Anfang der Aufgabe und kann nicht gelöscht werden.</translation>
    </message>
    <message>
        <source>Not added: the same as %1, step %2.</source>
        <translation>Nicht hinzugefügt: gleich %1, Schritt %2.</translation>
    </message>
</context>
<context>
    <name>CMainFrame</name>
    <message>
        <source>Main</source>
        <translation>Hauptsymbolleiste</translation>
    </message>
    <message>
        <source>Object</source>
        <translation>Objekte</translation>
    </message>
    <message>
        <source>Tools</source>
        <translation>Werkzeuge</translation>
    </message>
    <message>
        <source>PNG Image (*.png)</source>
        <translation>PNG-Bild (*.png)</translation>
    </message>
    <message>
        <source>SVG Image (*.svg)</source>
        <translation>SVG-Bild (*.svg)</translation>
    </message>
    <message>
        <source>PDF Document (*.pdf)</source>
        <translation>PDF-Dokument (*.pdf)</translation>
    </message>
    <message>
        <source>TikZ picture (*.tex)</source>
        <translation>TikZ-Bild (*.tex)</translation>
    </message>
    <message>
        <source>No construction.</source>
        <translation>Keine Konstruktion.</translation>
    </message>
    <message>
        <source>Not while playback leaves steps out: go to the last step or leave playback</source>
        <translation>Nicht, solange die Wiedergabe Schritte auslässt: Gehen Sie zum letzten Schritt oder beenden Sie die Wiedergabe</translation>
    </message>
    <message>
        <source>Step %1 of %2</source>
        <translation>Schritt %1 von %2</translation>
    </message>
    <message>
        <source>&amp;Show</source>
        <translation>&amp;Einblenden</translation>
    </message>
    <message>
        <source>&amp;Hide</source>
        <translation>&amp;Ausblenden</translation>
    </message>
    <message>
        <source>Drawing</source>
        <translation>Zeichnung</translation>
    </message>
    <message>
        <source>Compound Tools</source>
        <translation>Verbundwerkzeuge</translation>
    </message>
    <message>
        <source>%1: not allowed in this exercise</source>
        <translation>%1: in dieser Aufgabe nicht erlaubt</translation>
    </message>
    <message>
        <source>%1: not while playback leaves steps out</source>
        <translation>%1: nicht, solange die Wiedergabe Schritte auslässt</translation>
    </message>
</context>
<context>
    <name>CManageToolsDlg</name>
    <message>
        <source>Tesmar tools (*.tsmt);;All files (*)</source>
        <translation>Tesmar-Werkzeuge (*.tsmt);;Alle Dateien (*)</translation>
    </message>
    <message>
        <source>Rename Tool</source>
        <translation>Werkzeug umbenennen</translation>
    </message>
    <message>
        <source>&amp;Name:</source>
        <translation>&amp;Name:</translation>
    </message>
    <message>
        <source>&amp;Title:</source>
        <translation>&amp;Titel:</translation>
    </message>
    <message>
        <source>Manage Tools</source>
        <translation>Werkzeuge verwalten</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Title</source>
        <translation>Titel</translation>
    </message>
    <message>
        <source>Kept</source>
        <translation>Herkunft</translation>
    </message>
    <message>
        <source>&amp;Rename...</source>
        <translation>&amp;Umbenennen...</translation>
    </message>
    <message>
        <source>&amp;Delete...</source>
        <translation>&amp;Löschen...</translation>
    </message>
    <message>
        <source>&amp;Import...</source>
        <translation>&amp;Importieren...</translation>
    </message>
    <message>
        <source>&amp;Export...</source>
        <translation>&amp;Exportieren...</translation>
    </message>
    <message>
        <source>Your tools are kept in %1.</source>
        <translation>Ihre Werkzeuge liegen in %1.</translation>
    </message>
    <message>
        <source>yours</source>
        <translation>eigenes</translation>
    </message>
    <message>
        <source>cannot be read: %1</source>
        <extracomment>A file in the user&apos;s tool folder that the tool reader refuses; %1 is its reason.</extracomment>
        <translation>nicht lesbar: %1</translation>
    </message>
    <message>
        <source>built in</source>
        <translation>eingebaut</translation>
    </message>
    <message>
        <source>The tool %1 was not renamed: %2</source>
        <translation>Das Werkzeug %1 wurde nicht umbenannt: %2</translation>
    </message>
    <message>
        <source>The old file %1 could not be removed.</source>
        <translation>Die alte Datei %1 konnte nicht entfernt werden.</translation>
    </message>
    <message>
        <source>Delete the tool %1? Constructions that use it keep its steps.</source>
        <translation>Das Werkzeug %1 löschen? Konstruktionen, die es verwenden, behalten seine Schritte.</translation>
    </message>
    <message>
        <source>The tool %1 was not deleted: %2</source>
        <translation>Das Werkzeug %1 wurde nicht gelöscht: %2</translation>
    </message>
    <message>
        <source>Import Tool</source>
        <translation>Werkzeug importieren</translation>
    </message>
    <message>
        <source>%1 is not a tool Tesmar can use: %2</source>
        <translation>%1 ist kein Werkzeug, das Tesmar verwenden kann: %2</translation>
    </message>
    <message>
        <source>%1 was not imported: %2</source>
        <translation>%1 wurde nicht importiert: %2</translation>
    </message>
    <message>
        <source>Export Tool</source>
        <translation>Werkzeug exportieren</translation>
    </message>
    <message>
        <source>The tool %1 was not exported: %2</source>
        <translation>Das Werkzeug %1 wurde nicht exportiert: %2</translation>
    </message>
</context>
<context>
    <name>CNewToolDlg</name>
    <message>
        <source>New Tool from Construction</source>
        <translation>Neues Werkzeug aus Konstruktion</translation>
    </message>
    <message>
        <source>e.g. MyBisector</source>
        <extracomment>A tool&apos;s name as the text language writes it: letters and digits, no spaces.</extracomment>
        <translation>z. B. MeineHalbierende</translation>
    </message>
    <message>
        <source>&amp;Makes (outputs):</source>
        <translation>&amp;Erzeugt (Ausgaben):</translation>
    </message>
    <message>
        <source>Inputs, in order:</source>
        <translation>Eingaben, der Reihe nach:</translation>
    </message>
    <message>
        <source>&amp;Name:</source>
        <translation>N&amp;ame:</translation>
    </message>
    <message>
        <source>&amp;Title:</source>
        <translation>&amp;Titel:</translation>
    </message>
    <message>
        <source>&amp;Description:</source>
        <translation>&amp;Beschreibung:</translation>
    </message>
    <message>
        <source>%1, the line through %2 and %3</source>
        <translation>%1, die Gerade durch %2 und %3</translation>
    </message>
    <message>
        <source>%1, the circle about %2 through %3</source>
        <translation>%1, der Kreis um %2 durch %3</translation>
    </message>
    <message>
        <source>Tick the steps the tool makes.</source>
        <translation>Kreuzen Sie die Schritte an, die das Werkzeug erzeugt.</translation>
    </message>
    <message>
        <source>These steps make no tool: %1</source>
        <translation>Aus diesen Schritten wird kein Werkzeug: %1</translation>
    </message>
    <message>
        <source>The tool was not saved: %1</source>
        <translation>Das Werkzeug wurde nicht gespeichert: %1</translation>
    </message>
    <message>
        <source>Take whole as &amp;inputs:</source>
        <translation>Als Ganzes als Eingabe &amp;nehmen:</translation>
    </message>
    <message>
        <source>This tool cannot be kept in a tool file: %1</source>
        <extracomment>%1 is why the tool reader would refuse the file (&quot;a tool has at most 1000 steps; this one needs 1200&quot;).</extracomment>
        <translation>Dieses Werkzeug lässt sich nicht in einer Werkzeugdatei ablegen: %1</translation>
    </message>
</context>
<context>
    <name>CPictureExport</name>
    <message>
        <source>Cannot draw the picture.</source>
        <translation>Das Bild kann nicht gezeichnet werden.</translation>
    </message>
    <message>
        <source>The picture size must be positive.</source>
        <translation>Die Bildgröße muss positiv sein.</translation>
    </message>
    <message>
        <source>The zoom must be positive.</source>
        <translation>Der Zoomfaktor muss positiv sein.</translation>
    </message>
    <message>
        <source>Unknown picture format &quot;%1&quot;: use .png, .svg, .pdf or .tex.</source>
        <translation>Unbekanntes Bildformat „%1“: Verwenden Sie .png, .svg, .pdf oder .tex.</translation>
    </message>
    <message>
        <source>Cannot write %1: %2</source>
        <translation>%1 kann nicht geschrieben werden: %2</translation>
    </message>
</context>
<context>
    <name>CPictureExportDlg</name>
    <message>
        <source>Black</source>
        <translation>Schwarz</translation>
    </message>
    <message>
        <source>White</source>
        <translation>Weiß</translation>
    </message>
    <message>
        <source>&amp;Background:</source>
        <translation>&amp;Hintergrund:</translation>
    </message>
</context>
<context>
    <name>CPlacePointDlg</name>
    <message>
        <source>Place Point %1</source>
        <translation>Punkt %1 platzieren</translation>
    </message>
    <message>
        <source>&amp;x:</source>
        <translation>&amp;x:</translation>
    </message>
    <message>
        <source>&amp;y:</source>
        <translation>&amp;y:</translation>
    </message>
</context>
<context>
    <name>CSaveExerciseDlg</name>
    <message>
        <source>Save as Exercise</source>
        <translation>Als Aufgabe speichern</translation>
    </message>
    <message>
        <source>It starts from the given points.</source>
        <extracomment>The steps a new exercise starts from: its given points, and the steps up to the playback position.</extracomment>
        <translation>Sie beginnt mit den gegebenen Punkten.</translation>
    </message>
    <message>
        <source>It starts from steps 1 to %1.</source>
        <translation>Sie beginnt mit den Schritten 1 bis %1.</translation>
    </message>
    <message>
        <source>&amp;Title:</source>
        <translation>&amp;Titel:</translation>
    </message>
    <message>
        <source>&amp;Statement:</source>
        <translation>&amp;Aufgabenstellung:</translation>
    </message>
    <message>
        <source>&amp;Hints, one a line:</source>
        <translation>&amp;Hinweise, einer je Zeile:</translation>
    </message>
    <message>
        <source>&amp;Goal:</source>
        <translation>&amp;Ziel:</translation>
    </message>
    <message>
        <source> lines and circles</source>
        <translation> Linien und Kreise</translation>
    </message>
    <message>
        <source>&amp;Par:</source>
        <extracomment>The par of an exercise: the lines and circles a good solution needs.</extracomment>
        <translation>&amp;Par:</translation>
    </message>
    <message>
        <source> moves</source>
        <translation> Züge</translation>
    </message>
    <message>
        <source>Par in &amp;moves:</source>
        <extracomment>The par counting a use of a compound tool as one move.</extracomment>
        <translation>Par in &amp;Zügen:</translation>
    </message>
    <message>
        <source>Offer the &amp;relations panel</source>
        <translation>Die Leiste B&amp;eziehungen anbieten</translation>
    </message>
</context>
<context>
    <name>CStepListModel</name>
    <message>
        <source>hidden</source>
        <translation>ausgeblendet</translation>
    </message>
</context>
<context>
    <name>CTesmarApp</name>
    <message>
        <source>Tesmar Files (*.tsm)</source>
        <translation>Tesmar-Dateien (*.tsm)</translation>
    </message>
    <message>
        <source>Save changes to %1?</source>
        <translation>Änderungen an %1 speichern?</translation>
    </message>
    <message>
        <source>Tesmar Files (*.tsm *.tsme)</source>
        <translation>Tesmar-Dateien (*.tsm *.tsme)</translation>
    </message>
    <message>
        <source>Constructions (*.tsm)</source>
        <translation>Konstruktionen (*.tsm)</translation>
    </message>
    <message>
        <source>Exercises (*.tsme)</source>
        <translation>Aufgaben (*.tsme)</translation>
    </message>
    <message>
        <source>Tesmar Exercises (*.tsme)</source>
        <translation>Tesmar-Aufgaben (*.tsme)</translation>
    </message>
    <message>
        <source>Failed to open exercise: %1</source>
        <translation>Die Aufgabe konnte nicht geöffnet werden: %1</translation>
    </message>
    <message>
        <source>Solved: %1 in %2.</source>
        <translation>Gelöst: %1 in %2.</translation>
    </message>
    <message>
        <source>This construction cannot be saved as an exercise: %1</source>
        <translation>Diese Konstruktion kann nicht als Aufgabe gespeichert werden: %1</translation>
    </message>
    <message>
        <source>Failed to save exercise: %1</source>
        <translation>Die Aufgabe konnte nicht gespeichert werden: %1</translation>
    </message>
    <message>
        <source>%1 has changed on disk since it was opened or last saved here. Save over it?</source>
        <translation>%1 wurde auf dem Datenträger geändert, seit es hier geöffnet oder zuletzt gespeichert wurde. Trotzdem überschreiben?</translation>
    </message>
    <message>
        <source>%1 cannot be opened: its name is not valid UTF-8. Rename the file to open it.</source>
        <translation>%1 kann nicht geöffnet werden: Der Name ist kein gültiges UTF-8. Benennen Sie die Datei um, um sie zu öffnen.</translation>
    </message>
</context>
<context>
    <name>CTesmarDoc</name>
    <message>
        <source>Untitled</source>
        <translation>Unbenannt</translation>
    </message>
    <message>
        <source>Failed to save document: %1</source>
        <translation>Das Dokument konnte nicht gespeichert werden: %1</translation>
    </message>
</context>
<context>
    <name>CTesmarView</name>
    <message>
        <source>dev:</source>
        <extracomment>Status bar: the mouse position in device pixels.</extracomment>
        <translation>Pixel:</translation>
    </message>
    <message>
        <source>log:</source>
        <extracomment>Status bar: the mouse position in logical units.</extracomment>
        <translation>log.:</translation>
    </message>
    <message>
        <source>act:</source>
        <extracomment>Status bar: the mouse position in the construction&apos;s plane.</extracomment>
        <translation>Ebene:</translation>
    </message>
    <message>
        <source>obj:</source>
        <extracomment>Status bar: what lies under the mouse.</extracomment>
        <translation>Obj.:</translation>
    </message>
    <message>
        <source>Cannot print: no printer is set up.</source>
        <translation>Drucken nicht möglich: Es ist kein Drucker eingerichtet.</translation>
    </message>
    <message>
        <source>Cannot print to %1: the file cannot be written.</source>
        <translation>Drucken in %1 nicht möglich: Die Datei kann nicht geschrieben werden.</translation>
    </message>
    <message>
        <source>Cannot print on %1.</source>
        <translation>Drucken auf %1 nicht möglich.</translation>
    </message>
    <message>
        <source>Nothing to print.</source>
        <translation>Nichts zu drucken.</translation>
    </message>
    <message>
        <source>Cannot print: there is no printer named &quot;%1&quot;.</source>
        <translation>Drucken nicht möglich: Es gibt keinen Drucker namens „%1“.</translation>
    </message>
    <message>
        <source>Press on A, then on B: a line or a circle appears</source>
        <translation>Drücken Sie auf A, dann auf B: eine Gerade oder ein Kreis erscheint</translation>
    </message>
</context>
<context>
    <name>CToolBox</name>
    <message>
        <source>%1: a built-in tool has that name</source>
        <translation>%1: ein mitgeliefertes Werkzeug trägt diesen Namen</translation>
    </message>
    <message>
        <source>Some tools could not be read:
%1</source>
        <translation>Einige Werkzeuge konnten nicht gelesen werden:
%1</translation>
    </message>
</context>
<context>
    <name>Command</name>
    <message>
        <source>Open this document</source>
        <translation>Dieses Dokument öffnen</translation>
    </message>
    <message>
        <source>&amp;New	Ctrl+N</source>
        <translation>&amp;Neu	Ctrl+N</translation>
    </message>
    <message>
        <source>Create a new document
New</source>
        <translation>Ein neues Dokument erstellen
Neu</translation>
    </message>
    <message>
        <source>&amp;Open...	Ctrl+O</source>
        <translation>Ö&amp;ffnen...	Ctrl+O</translation>
    </message>
    <message>
        <source>Open an existing document
Open</source>
        <translation>Ein vorhandenes Dokument öffnen
Öffnen</translation>
    </message>
    <message>
        <source>&amp;Save	Ctrl+S</source>
        <translation>&amp;Speichern	Ctrl+S</translation>
    </message>
    <message>
        <source>Save the active document
Save</source>
        <translation>Das aktive Dokument speichern
Speichern</translation>
    </message>
    <message>
        <source>Save &amp;As...</source>
        <translation>Speichern &amp;unter...</translation>
    </message>
    <message>
        <source>Save the active document with a new name
Save As</source>
        <translation>Das aktive Dokument unter einem neuen Namen speichern
Speichern unter</translation>
    </message>
    <message>
        <source>&amp;Export Picture...</source>
        <translation>Bild e&amp;xportieren...</translation>
    </message>
    <message>
        <source>Save what the view shows as a PNG, SVG, PDF or TikZ picture
Export Picture</source>
        <translation>Die Ansicht als PNG-, SVG-, PDF- oder TikZ-Bild speichern
Bild exportieren</translation>
    </message>
    <message>
        <source>&amp;Undo	Ctrl+Z</source>
        <translation>&amp;Rückgängig	Ctrl+Z</translation>
    </message>
    <message>
        <source>Undo the last change of the construction
Undo (Ctrl+Z)</source>
        <translation>Die letzte Änderung der Konstruktion rückgängig machen
Rückgängig (Strg+Z)</translation>
    </message>
    <message>
        <source>&amp;Redo	Ctrl+Shift+Z</source>
        <translation>&amp;Wiederherstellen	Ctrl+Shift+Z</translation>
    </message>
    <message>
        <source>Redo the change undone last
Redo (Ctrl+Shift+Z)</source>
        <translation>Die zuletzt rückgängig gemachte Änderung wiederherstellen
Wiederherstellen (Strg+Umschalt+Z)</translation>
    </message>
    <message>
        <source>&amp;Copy Step List</source>
        <translation>Schrittliste &amp;kopieren</translation>
    </message>
    <message>
        <source>Copy the list of steps to the clipboard as text
Copy Step List</source>
        <translation>Die Liste der Schritte als Text in die Zwischenablage kopieren
Schrittliste kopieren</translation>
    </message>
    <message>
        <source>&amp;Print...	Ctrl+P</source>
        <translation>&amp;Drucken...	Ctrl+P</translation>
    </message>
    <message>
        <source>Print the active document
Print</source>
        <translation>Das aktive Dokument drucken
Drucken</translation>
    </message>
    <message>
        <source>Print Pre&amp;view</source>
        <translation>Druck&amp;vorschau</translation>
    </message>
    <message>
        <source>Display full pages
Print Preview</source>
        <translation>Ganze Seiten anzeigen
Druckvorschau</translation>
    </message>
    <message>
        <source>P&amp;rint Setup...</source>
        <translation>Drucker&amp;einrichtung...</translation>
    </message>
    <message>
        <source>Change the printer and printing options
Print Setup</source>
        <translation>Den Drucker und die Druckoptionen ändern
Druckereinrichtung</translation>
    </message>
    <message>
        <source>Recent File</source>
        <translation>Zuletzt geöffnete Datei</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>Quit the application; prompts to save documents
Exit</source>
        <translation>Die Anwendung beenden; fragt, ob Dokumente gespeichert werden sollen
Beenden</translation>
    </message>
    <message>
        <source>&amp;Points</source>
        <translation>&amp;Punkte</translation>
    </message>
    <message>
        <source>Show prospective points
Points</source>
        <translation>Mögliche Punkte anzeigen
Punkte</translation>
    </message>
    <message>
        <source>&amp;Lines</source>
        <translation>&amp;Geraden</translation>
    </message>
    <message>
        <source>Show prospective lines
Lines</source>
        <translation>Mögliche Geraden anzeigen
Geraden</translation>
    </message>
    <message>
        <source>&amp;Circles</source>
        <translation>&amp;Kreise</translation>
    </message>
    <message>
        <source>Show prospective circles
Circles</source>
        <translation>Mögliche Kreise anzeigen
Kreise</translation>
    </message>
    <message>
        <source>Zoom &amp;In	Ctrl++</source>
        <translation>&amp;Vergrößern	Ctrl++</translation>
    </message>
    <message>
        <source>Increase magnification
Zoom In (Ctrl++)</source>
        <translation>Die Vergrößerung erhöhen
Vergrößern (Strg++)</translation>
    </message>
    <message>
        <source>Zoom &amp;Out	Ctrl+-</source>
        <translation>Verk&amp;leinern	Ctrl+-</translation>
    </message>
    <message>
        <source>Decrease magnification
Zoom Out (Ctrl+-)</source>
        <translation>Die Vergrößerung verringern
Verkleinern (Strg+-)</translation>
    </message>
    <message>
        <source>Zoom &amp;Reset	Ctrl+0</source>
        <translation>Ansicht &amp;zurücksetzen	Ctrl+0</translation>
    </message>
    <message>
        <source>Return to the first magnification and position
Zoom Reset (Ctrl+0)</source>
        <translation>Zur ersten Vergrößerung und Position zurückkehren
Ansicht zurücksetzen (Strg+0)</translation>
    </message>
    <message>
        <source>&amp;Main Toolbar</source>
        <translation>&amp;Hauptsymbolleiste</translation>
    </message>
    <message>
        <source>Show/Hide main toolbar
Toggle main toolbar</source>
        <translation>Die Hauptsymbolleiste ein- oder ausblenden
Hauptsymbolleiste ein/aus</translation>
    </message>
    <message>
        <source>Ob&amp;ject Toolbar</source>
        <translation>&amp;Objektsymbolleiste</translation>
    </message>
    <message>
        <source>Show/Hide object toolbar
Toggle object toolbar</source>
        <translation>Die Objektsymbolleiste ein- oder ausblenden
Objektsymbolleiste ein/aus</translation>
    </message>
    <message>
        <source>&amp;Tools Toolbar</source>
        <translation>We&amp;rkzeugsymbolleiste</translation>
    </message>
    <message>
        <source>Show/Hide tools toolbar
Toggle tools toolbar</source>
        <translation>Die Werkzeugsymbolleiste ein- oder ausblenden
Werkzeugsymbolleiste ein/aus</translation>
    </message>
    <message>
        <source>&amp;Status Bar</source>
        <translation>&amp;Statusleiste</translation>
    </message>
    <message>
        <source>Show or hide the status bar
Toggle StatusBar</source>
        <translation>Die Statusleiste ein- oder ausblenden
Statusleiste ein/aus</translation>
    </message>
    <message>
        <source>&amp;Dialog Bar</source>
        <translation>&amp;Dialogleiste</translation>
    </message>
    <message>
        <source>Show/Hide dialog bar
Toggle dialog bar</source>
        <translation>Die Dialogleiste ein- oder ausblenden
Dialogleiste ein/aus</translation>
    </message>
    <message>
        <source>&amp;Arrow</source>
        <translation>&amp;Pfeil</translation>
    </message>
    <message>
        <source>Set standard cursor
Arrow</source>
        <translation>Den Standardzeiger wählen
Pfeil</translation>
    </message>
    <message>
        <source>&amp;Cross</source>
        <translation>&amp;Kreuz</translation>
    </message>
    <message>
        <source>Set cross cursor for giving points
Cross</source>
        <translation>Den Kreuzzeiger zum Setzen von Punkten wählen
Kreuz</translation>
    </message>
    <message>
        <source>&amp;Hand</source>
        <translation>&amp;Hand</translation>
    </message>
    <message>
        <source>Set hand cursor for grabbing and shifting
Hand</source>
        <translation>Den Handzeiger zum Greifen und Verschieben wählen
Hand</translation>
    </message>
    <message>
        <source>&amp;Magnifier</source>
        <translation>&amp;Lupe</translation>
    </message>
    <message>
        <source>Set magnifying cursor
Glass</source>
        <translation>Den Lupenzeiger wählen
Lupe</translation>
    </message>
    <message>
        <source>&amp;About Tesmar...</source>
        <translation>&amp;Über Tesmar...</translation>
    </message>
    <message>
        <source>Display program information, version number and copyright
About</source>
        <translation>Programminformationen, Versionsnummer und Copyright anzeigen
Über</translation>
    </message>
    <message>
        <source>Construct	Enter</source>
        <translation>Konstruieren	Enter</translation>
    </message>
    <message>
        <source>Construct the pending object
Construct (Enter)</source>
        <translation>Das vorläufige Objekt konstruieren
Konstruieren (Eingabe)</translation>
    </message>
    <message>
        <source>Toggle	Space</source>
        <translation>Wechseln	Space</translation>
    </message>
    <message>
        <source>Show the next object the chosen pair makes
Toggle (Space)</source>
        <translation>Das nächste Objekt zeigen, das das gewählte Paar ergibt
Wechseln (Leertaste)</translation>
    </message>
    <message>
        <source>Clear	Esc</source>
        <translation>Aufheben	Esc</translation>
    </message>
    <message>
        <source>Clear the choice
Clear (Esc)</source>
        <translation>Die Auswahl aufheben
Aufheben (Esc)</translation>
    </message>
    <message>
        <source>Delete	Del</source>
        <translation>Löschen	Del</translation>
    </message>
    <message>
        <source>Delete the chosen step and every step built on it
Delete (Del)</source>
        <translation>Den gewählten Schritt und alle darauf aufbauenden Schritte löschen
Löschen (Entf)</translation>
    </message>
    <message>
        <source>Open Exer&amp;cise...</source>
        <translation>&amp;Aufgabe öffnen...</translation>
    </message>
    <message>
        <source>Open an exercise: a goal to construct, checked after every change
Open Exercise</source>
        <translation>Eine Aufgabe öffnen: ein Ziel zum Konstruieren, nach jeder Änderung geprüft
Aufgabe öffnen</translation>
    </message>
    <message>
        <source>&amp;Exercises...</source>
        <translation>&amp;Aufgaben...</translation>
    </message>
    <message>
        <source>List the exercises that come with Tesmar and how far you got
Exercises</source>
        <translation>Die mit Tesmar gelieferten Aufgaben und Ihren Fortschritt anzeigen
Aufgaben</translation>
    </message>
    <message>
        <source>&amp;Hint	Ctrl+H</source>
        <translation>&amp;Tipp	Ctrl+H</translation>
    </message>
    <message>
        <source>Show the next object a solution needs
Hint (Ctrl+H)</source>
        <translation>Das nächste Objekt zeigen, das eine Lösung braucht
Tipp (Strg+H)</translation>
    </message>
    <message>
        <source>&amp;Hide Step	Ctrl+Shift+H</source>
        <translation>Schritt &amp;ausblenden	Ctrl+Shift+H</translation>
    </message>
    <message>
        <source>Hide the chosen step from the drawing, or show it again
Hide Step (Ctrl+Shift+H)</source>
        <translation>Den gewählten Schritt in der Zeichnung ausblenden oder wieder einblenden
Schritt ausblenden (Strg+Umschalt+H)</translation>
    </message>
    <message>
        <source>Show &amp;Hidden Steps</source>
        <translation>Ausgeblendete Schritte &amp;anzeigen</translation>
    </message>
    <message>
        <source>Draw hidden steps faintly
Show Hidden Steps</source>
        <translation>Ausgeblendete Schritte blass zeichnen
Ausgeblendete Schritte anzeigen</translation>
    </message>
    <message>
        <source>Play&amp;back</source>
        <translation>&amp;Wiedergabe</translation>
    </message>
    <message>
        <source>Show the construction step by step
Playback</source>
        <translation>Die Konstruktion Schritt für Schritt zeigen
Wiedergabe</translation>
    </message>
    <message>
        <source>First Step</source>
        <translation>Erster Schritt</translation>
    </message>
    <message>
        <source>Show the first step only
First Step</source>
        <translation>Nur den ersten Schritt zeigen
Erster Schritt</translation>
    </message>
    <message>
        <source>Previous Step</source>
        <translation>Vorheriger Schritt</translation>
    </message>
    <message>
        <source>Show one step less
Previous Step</source>
        <translation>Einen Schritt weniger zeigen
Vorheriger Schritt</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Abspielen</translation>
    </message>
    <message>
        <source>Add one step after another
Play/Pause</source>
        <translation>Einen Schritt nach dem anderen hinzufügen
Abspielen/Pause</translation>
    </message>
    <message>
        <source>Next Step</source>
        <translation>Nächster Schritt</translation>
    </message>
    <message>
        <source>Show one step more
Next Step</source>
        <translation>Einen Schritt mehr zeigen
Nächster Schritt</translation>
    </message>
    <message>
        <source>Last Step</source>
        <translation>Letzter Schritt</translation>
    </message>
    <message>
        <source>Show every step
Last Step</source>
        <translation>Alle Schritte zeigen
Letzter Schritt</translation>
    </message>
    <message>
        <source>&amp;Place Point...</source>
        <translation>Punkt &amp;platzieren...</translation>
    </message>
    <message>
        <source>Place the chosen given point at the coordinates you type
Place Point</source>
        <translation>Den gewählten gegebenen Punkt an die eingegebenen Koordinaten setzen
Punkt platzieren</translation>
    </message>
    <message>
        <source>I&amp;nput Bar</source>
        <translation>&amp;Eingabeleiste</translation>
    </message>
    <message>
        <source>Show or hide the input bar
Input Bar</source>
        <translation>Eingabeleiste ein- oder ausblenden
Eingabeleiste</translation>
    </message>
    <message>
        <source>T&amp;ype a Step	Ctrl+L</source>
        <translation>Schritt e&amp;intippen	Ctrl+L</translation>
    </message>
    <message>
        <source>Move to the input bar to type a step
Type a Step</source>
        <translation>In die Eingabeleiste wechseln, um einen Schritt einzutippen
Schritt eintippen</translation>
    </message>
    <message>
        <source>Tesmar &amp;Manual	F1</source>
        <translation>Tesmar-&amp;Handbuch	F1</translation>
    </message>
    <message>
        <source>Show the manual: tools, playback, exercises, files
Tesmar Manual (F1)</source>
        <translation>Das Handbuch zeigen: Werkzeuge, Wiedergabe, Aufgaben, Dateien
Tesmar-Handbuch (F1)</translation>
    </message>
    <message>
        <source>Save as Exerc&amp;ise...</source>
        <translation>Als Auf&amp;gabe speichern...</translation>
    </message>
    <message>
        <source>Save the construction as an exercise: its steps are the solution, the chosen ones the goal
Save as Exercise</source>
        <translation>Die Konstruktion als Aufgabe speichern: ihre Schritte sind die Lösung, die gewählten das Ziel
Als Aufgabe speichern</translation>
    </message>
    <message>
        <source>Compo&amp;und Tools Toolbar</source>
        <translation>Symbolleiste Ver&amp;bundwerkzeuge</translation>
    </message>
    <message>
        <source>&amp;New Tool from Construction...</source>
        <translation>&amp;Neues Werkzeug aus Konstruktion...</translation>
    </message>
    <message>
        <source>Make a tool of the chosen steps and what they are made from
New Tool</source>
        <translation>Aus den gewählten Schritten und dem, woraus sie entstehen, ein Werkzeug machen
Neues Werkzeug</translation>
    </message>
    <message>
        <source>Manage &amp;Tools...</source>
        <translation>&amp;Werkzeuge verwalten...</translation>
    </message>
    <message>
        <source>Rename, delete, import and export your tools
Manage Tools</source>
        <translation>Eigene Werkzeuge umbenennen, löschen, importieren und exportieren
Werkzeuge verwalten</translation>
    </message>
    <message>
        <source>Show or hide the bar of compound tools
Compound Tools Toolbar</source>
        <translation>Die Leiste der Verbundwerkzeuge zeigen oder verbergen
Symbolleiste Verbundwerkzeuge</translation>
    </message>
    <message>
        <source>Rel&amp;ations</source>
        <translation>Beziehu&amp;ngen</translation>
    </message>
    <message>
        <source>List what holds among the objects, and whether it always does
Relations</source>
        <translation>Zeigen, was zwischen den Objekten gilt und ob es immer gilt
Beziehungen</translation>
    </message>
</context>
<context>
    <name>ConstructionFile</name>
    <message>
        <source>Failed to open document.</source>
        <translation>Das Dokument konnte nicht geöffnet werden.</translation>
    </message>
    <message>
        <source>Not a regular file.</source>
        <translation>Keine reguläre Datei.</translation>
    </message>
    <message>
        <source>Unexpected file format.</source>
        <translation>Unerwartetes Dateiformat.</translation>
    </message>
    <message>
        <source>The construction file is too large.</source>
        <translation>Die Konstruktionsdatei ist zu groß.</translation>
    </message>
</context>
<context>
    <name>Exercise</name>
    <message>
        <source>Solved!</source>
        <translation>Gelöst!</translation>
    </message>
    <message>
        <source>Not solved yet</source>
        <translation>Noch nicht gelöst</translation>
    </message>
    <message>
        <source>Moves so far: %1</source>
        <translation>Bisher: %1</translation>
    </message>
    <message>
        <source>par %1 L + C</source>
        <extracomment>The par in lines and circles (L, C), shown above the par in moves.</extracomment>
        <translation>Par %1 G + K</translation>
    </message>
    <message>
        <source>par %1</source>
        <translation>Par %1</translation>
    </message>
    <message>
        <source>par 1 move</source>
        <translation>Par 1 Zug</translation>
    </message>
    <message numerus="yes">
        <source>par %n moves</source>
        <translation>
            <numerusform>Par %n Zug</numerusform>
            <numerusform>Par %n Züge</numerusform>
        </translation>
    </message>
    <message>
        <source>At or under par in lines and circles</source>
        <translation>Auf oder unter Par in Geraden und Kreisen</translation>
    </message>
    <message>
        <source>At or under par</source>
        <translation>Auf oder unter Par</translation>
    </message>
    <message>
        <source>At or under par in moves</source>
        <translation>Auf oder unter Par in Zügen</translation>
    </message>
    <message>
        <source>Hints used: %1</source>
        <translation>Verwendete Tipps: %1</translation>
    </message>
</context>
<context>
    <name>GDialogBar</name>
    <message>
        <source>Failed to Construct</source>
        <translation>Konstruieren fehlgeschlagen</translation>
    </message>
    <message>
        <source>Failed to Toggle</source>
        <translation>Wechseln fehlgeschlagen</translation>
    </message>
    <message>
        <source>Failed to Clear</source>
        <translation>Aufheben fehlgeschlagen</translation>
    </message>
    <message>
        <source>Failed to Delete</source>
        <translation>Löschen fehlgeschlagen</translation>
    </message>
    <message>
        <source>Objects</source>
        <translation>Objekte</translation>
    </message>
    <message>
        <source>Construct Object</source>
        <translation>Objekt konstruieren</translation>
    </message>
    <message>
        <source>Constructed Objects</source>
        <translation>Konstruierte Objekte</translation>
    </message>
    <message>
        <source>Failed to Select</source>
        <translation>Auswählen fehlgeschlagen</translation>
    </message>
    <message>
        <source>Pending step</source>
        <translation>Anstehender Schritt</translation>
    </message>
    <message>
        <source>Constructed steps</source>
        <translation>Konstruierte Schritte</translation>
    </message>
    <message>
        <source>Constructed Objects: %1</source>
        <extracomment>The panel&apos;s title with the moves of the construction: &quot;Constructed Objects: 4 moves (3 L, 6 C)&quot;.</extracomment>
        <translation>Konstruierte Objekte: %1</translation>
    </message>
</context>
<context>
    <name>GExerciseList</name>
    <message>
        <source>Exercises</source>
        <translation>Aufgaben</translation>
    </message>
</context>
<context>
    <name>GExercisePanel</name>
    <message>
        <source>Exercise</source>
        <translation>Aufgabe</translation>
    </message>
    <message numerus="yes">
        <source>Best so far: %1 moves</source>
        <translation>
            <numerusform>Bestes Ergebnis: %1 Zug</numerusform>
            <numerusform>Bestes Ergebnis: %1 Züge</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 (locked)</source>
        <translation>%1 (gesperrt)</translation>
    </message>
    <message>
        <source>Tools allowed: %1</source>
        <translation>Erlaubte Werkzeuge: %1</translation>
    </message>
    <message>
        <source>The tool %1 is unlocked.</source>
        <translation>Das Werkzeug %1 ist freigeschaltet.</translation>
    </message>
    <message>
        <source>Solving it unlocks the tool %1.</source>
        <translation>Wer sie löst, schaltet das Werkzeug %1 frei.</translation>
    </message>
</context>
<context>
    <name>GInputBar</name>
    <message>
        <source>Input Bar</source>
        <translation>Eingabeleiste</translation>
    </message>
    <message>
        <source>Step:</source>
        <translation>Schritt:</translation>
    </message>
    <message>
        <source>Type a step, such as Line(pA,pB), and press Enter</source>
        <translation>Einen Schritt wie Line(pA,pB) eintippen und Enter drücken</translation>
    </message>
    <message>
        <source>Step input</source>
        <translation>Schritteingabe</translation>
    </message>
    <message>
        <source>Input bar message</source>
        <translation>Meldung der Eingabeleiste</translation>
    </message>
    <message>
        <source>Leave playback to add steps</source>
        <translation>Die Wiedergabe verlassen, um Schritte hinzuzufügen</translation>
    </message>
</context>
<context>
    <name>GPlaybackBar</name>
    <message>
        <source>Playback</source>
        <translation>Wiedergabe</translation>
    </message>
</context>
<context>
    <name>GRelationsPanel</name>
    <message>
        <source>Relations</source>
        <translation>Beziehungen</translation>
    </message>
    <message>
        <source>Relations found</source>
        <translation>Gefundene Beziehungen</translation>
    </message>
    <message>
        <source>Looking for what holds…</source>
        <translation>Es wird gesucht, was gilt …</translation>
    </message>
</context>
<context>
    <name>GoalWords</name>
    <message>
        <source>the construction does not begin with the exercise&apos;s start</source>
        <translation>die Konstruktion beginnt nicht mit dem Anfang der Aufgabe</translation>
    </message>
    <message>
        <source>%1 is not there yet</source>
        <translation>%1 ist noch nicht da</translation>
    </message>
    <message>
        <source>%1 cannot be made again when the given points move</source>
        <translation>%1 lässt sich nicht wieder konstruieren, wenn sich die gegebenen Punkte bewegen</translation>
    </message>
    <message>
        <source>%1 is there only where the given points lie now</source>
        <translation>%1 stimmt nur dort, wo die gegebenen Punkte jetzt liegen</translation>
    </message>
    <message>
        <source>the construction passes too near a degeneracy wherever the given points move to be checked</source>
        <translation>die Konstruktion kommt überall, wohin die gegebenen Punkte zur Prüfung bewegt werden, einem Sonderfall zu nahe</translation>
    </message>
    <message>
        <source>the point of the line %1 at %2</source>
        <translation>der Punkt der Geraden %1 bei %2</translation>
    </message>
    <message>
        <source>the point at %1</source>
        <translation>der Punkt bei %1</translation>
    </message>
    <message>
        <source>the line %1</source>
        <translation>die Gerade %1</translation>
    </message>
    <message>
        <source>the line through %1 parallel to %2</source>
        <translation>die Gerade durch %1 parallel zu %2</translation>
    </message>
    <message>
        <source>the line through %1 perpendicular to %2</source>
        <translation>die Gerade durch %1 senkrecht zu %2</translation>
    </message>
    <message>
        <source>the line through %1 and %2</source>
        <translation>die Gerade durch %1 und %2</translation>
    </message>
    <message>
        <source>the circle about %1 with radius %2</source>
        <translation>der Kreis um %1 mit Radius %2</translation>
    </message>
    <message>
        <source>the circle about %1 through %2</source>
        <translation>der Kreis um %1 durch %2</translation>
    </message>
    <message>
        <source>the circle about %1 of radius %2</source>
        <translation>der Kreis um %1 mit Radius %2</translation>
    </message>
    <message>
        <source>step %1</source>
        <translation>Schritt %1</translation>
    </message>
    <message>
        <source>the tool %1 is not allowed in this exercise</source>
        <translation>das Werkzeug %1 ist in dieser Aufgabe nicht erlaubt</translation>
    </message>
    <message>
        <source>%1 is only a point placed freely, which does not count</source>
        <translation>%1 ist nur ein frei gesetzter Punkt, der nicht zählt</translation>
    </message>
    <message>
        <source>0.5</source>
        <extracomment>A number with a decimal part as the language writes it (German and French: 0,5). Its separator goes into every number of these texts.</extracomment>
        <translation>0,5</translation>
    </message>
    <message>
        <source>(%1, %2)</source>
        <extracomment>A point&apos;s coordinates. Where the decimal separator is a comma, a semicolon parts them: (0,5; 1).</extracomment>
        <translation>(%1; %2)</translation>
    </message>
    <message>
        <source> (%1 of %2 goals missing)</source>
        <translation> (%1 von %2 Zielen fehlen)</translation>
    </message>
    <message>
        <source>%1 — by construction</source>
        <translation>%1 — nach Konstruktion</translation>
    </message>
    <message>
        <source>%1 — always</source>
        <translation>%1 — immer</translation>
    </message>
    <message>
        <source>%1 — only here</source>
        <translation>%1 — nur hier</translation>
    </message>
    <message>
        <source>%1 and %2</source>
        <translation>%1 und %2</translation>
    </message>
    <message>
        <source>%1 lie at one place</source>
        <translation>%1 liegen an einer Stelle</translation>
    </message>
    <message>
        <source>%1 lie on one line</source>
        <translation>%1 liegen auf einer Geraden</translation>
    </message>
    <message>
        <source>%1 lie on one circle</source>
        <translation>%1 liegen auf einem Kreis</translation>
    </message>
    <message>
        <source>%1 lies on %2</source>
        <translation>%1 liegt auf %2</translation>
    </message>
    <message>
        <source>%1 pass through one point</source>
        <translation>%1 gehen durch einen Punkt</translation>
    </message>
    <message>
        <source>%1 are parallel</source>
        <translation>%1 sind parallel</translation>
    </message>
    <message>
        <source>%1 is perpendicular to %2</source>
        <translation>%1 steht senkrecht auf %2</translation>
    </message>
    <message>
        <source>%1 touches %2</source>
        <translation>%1 berührt %2</translation>
    </message>
    <message>
        <source>%1 have one centre</source>
        <translation>%1 haben einen gemeinsamen Mittelpunkt</translation>
    </message>
    <message>
        <source>%1 have equal radii</source>
        <translation>%1 haben gleiche Radien</translation>
    </message>
    <message>
        <source>%1 is the midpoint of %2</source>
        <translation>%1 ist der Mittelpunkt von %2</translation>
    </message>
</context>
<context>
    <name>History</name>
    <message>
        <source>Give Point</source>
        <translation>Punkt setzen</translation>
    </message>
    <message>
        <source>Construct %1</source>
        <translation>%1 konstruieren</translation>
    </message>
    <message>
        <source>Delete %1</source>
        <translation>%1 löschen</translation>
    </message>
    <message>
        <source>Change</source>
        <translation>Änderung</translation>
    </message>
    <message>
        <source>Hide %1</source>
        <translation>%1 ausblenden</translation>
    </message>
    <message>
        <source>Show %1</source>
        <translation>%1 einblenden</translation>
    </message>
    <message>
        <source>Move %1</source>
        <translation>%1 verschieben</translation>
    </message>
</context>
<context>
    <name>Input</name>
    <message>
        <source>Column %1: %2</source>
        <translation>Spalte %1: %2</translation>
    </message>
    <message>
        <source>Made %1: %2</source>
        <translation>Erstellt %1: %2</translation>
    </message>
    <message>
        <source>The step cannot be made</source>
        <translation>Der Schritt lässt sich nicht ausführen</translation>
    </message>
    <message>
        <source>Type a number for x and for y.</source>
        <translation>Für x und für y je eine Zahl eingeben.</translation>
    </message>
</context>
<context>
    <name>Manual</name>
    <message>
        <source>The manual is not installed.</source>
        <translation>Das Handbuch ist nicht installiert.</translation>
    </message>
</context>
<context>
    <name>Menu</name>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Bearbeiten</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;Ansicht</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>&amp;Tools</source>
        <translation>&amp;Werkzeuge</translation>
    </message>
</context>
<context>
    <name>Moves</name>
    <message>
        <source>1 move (%1 L, %2 C)</source>
        <extracomment>The moves of a construction (each step or tool use one): its lines (L) and circles (C).</extracomment>
        <translation>1 Zug (%1 G, %2 K)</translation>
    </message>
    <message numerus="yes">
        <source>%n moves (%1 L, %2 C)</source>
        <translation>
            <numerusform>%n Zug (%1 G, %2 K)</numerusform>
            <numerusform>%n Züge (%1 G, %2 K)</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>Page</name>
    <message>
        <source>Tool</source>
        <translation>Werkzeug</translation>
    </message>
    <message>
        <source>Prospective objects</source>
        <translation>Mögliche Objekte</translation>
    </message>
    <message>
        <source>Zoom</source>
        <translation>Zoom</translation>
    </message>
    <message>
        <source>Open a construction or an exercise</source>
        <translation>Eine Konstruktion oder eine Aufgabe öffnen</translation>
    </message>
    <message>
        <source>Download the construction</source>
        <translation>Die Konstruktion herunterladen</translation>
    </message>
    <message>
        <source>Share</source>
        <translation>Teilen</translation>
    </message>
    <message>
        <source>Put the construction into the address and copy it</source>
        <translation>Die Konstruktion in die Adresse legen und sie kopieren</translation>
    </message>
    <message>
        <source>List the exercises that come with Tesmar</source>
        <translation>Die mit Tesmar gelieferten Aufgaben auflisten</translation>
    </message>
    <message>
        <source>Undo (Ctrl+Z)</source>
        <translation>Rückgängig (Strg+Z)</translation>
    </message>
    <message>
        <source>Undo %1 (Ctrl+Z)</source>
        <translation>%1 rückgängig machen (Strg+Z)</translation>
    </message>
    <message>
        <source>Redo (Ctrl+Y)</source>
        <translation>Wiederherstellen (Strg+Y)</translation>
    </message>
    <message>
        <source>Redo %1 (Ctrl+Y)</source>
        <translation>%1 wiederherstellen (Strg+Y)</translation>
    </message>
    <message>
        <source>Choose objects, drag given points</source>
        <translation>Objekte wählen, gegebene Punkte ziehen</translation>
    </message>
    <message>
        <source>Give points</source>
        <translation>Punkte setzen</translation>
    </message>
    <message>
        <source>Grab and shift the drawing</source>
        <translation>Die Zeichnung greifen und verschieben</translation>
    </message>
    <message>
        <source>Zoom: press to zoom in, Shift+press to zoom out, drag to shift</source>
        <translation>Zoom: Drücken vergrößert, Umschalt+Drücken verkleinert, Ziehen verschiebt</translation>
    </message>
    <message>
        <source>Hidden</source>
        <translation>Ausgeblendete</translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation>Version %1</translation>
    </message>
    <message>
        <source>Constructions with straightedge and compass, in the browser.</source>
        <translation>Konstruktionen mit Zirkel und Lineal, im Browser.</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Sprache</translation>
    </message>
    <message>
        <source>As the browser</source>
        <translation>Wie der Browser</translation>
    </message>
    <message>
        <source>Kept work</source>
        <translation>Aufbewahrte Arbeit</translation>
    </message>
    <message>
        <source>Restore</source>
        <translation>Wiederherstellen</translation>
    </message>
    <message>
        <source>Discard</source>
        <translation>Verwerfen</translation>
    </message>
    <message>
        <source>Unsaved work from %1 is kept in this browser.</source>
        <translation>Ungespeicherte Arbeit vom %1 ist in diesem Browser aufbewahrt.</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>Steps shown</source>
        <translation>Gezeigte Schritte</translation>
    </message>
    <message>
        <source>Milliseconds from one step to the next in playback</source>
        <translation>Millisekunden von einem Schritt zum nächsten bei der Wiedergabe</translation>
    </message>
    <message>
        <source>At or under par</source>
        <translation>Im Soll oder darunter</translation>
    </message>
    <message>
        <source>At or under par in moves</source>
        <translation>Im Soll der Züge oder darunter</translation>
    </message>
    <message>
        <source>Show Step</source>
        <translation>Schritt einblenden</translation>
    </message>
    <message>
        <source>Constructed Objects (%1 L, %2 C)</source>
        <translation>Konstruierte Objekte (%1 G, %2 K)</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Export a picture</source>
        <translation>Ein Bild exportieren</translation>
    </message>
    <message>
        <source>Drop a .tsm or .tsme file to open it</source>
        <translation>Legen Sie eine .tsm- oder .tsme-Datei ab, um sie zu öffnen</translation>
    </message>
    <message>
        <source>Loading…</source>
        <translation>Wird geladen…</translation>
    </message>
    <message>
        <source>Nothing lies under the cursor.</source>
        <translation>Unter dem Zeiger liegt nichts.</translation>
    </message>
    <message>
        <source>No further hint: nothing is lacking.</source>
        <translation>Kein weiterer Tipp: Es fehlt nichts.</translation>
    </message>
    <message>
        <source>The list of exercises cannot be read.</source>
        <translation>Die Liste der Aufgaben kann nicht gelesen werden.</translation>
    </message>
    <message>
        <source>Cannot read the exercise %1.</source>
        <translation>Die Aufgabe %1 kann nicht gelesen werden.</translation>
    </message>
    <message>
        <source>Exported %1.</source>
        <translation>%1 exportiert.</translation>
    </message>
    <message>
        <source>Saved as %1.</source>
        <translation>Gespeichert als %1.</translation>
    </message>
    <message>
        <source>The link would be %1 MB long, and browsers open links of up to 2 MB. Save the construction as a file to pass it on instead?</source>
        <translation>Der Link wäre %1 MB lang, Browser öffnen Links bis 2 MB. Möchten Sie die Konstruktion stattdessen als Datei speichern, um sie weiterzugeben?</translation>
    </message>
    <message>
        <source>No link: it would be %1 MB long, more than browsers open (2 MB).</source>
        <translation>Kein Link: Er wäre %1 MB lang, mehr als Browser öffnen (2 MB).</translation>
    </message>
    <message>
        <source>The link to this construction is in the address bar and copied.</source>
        <translation>Der Link zu dieser Konstruktion steht in der Adressleiste und ist kopiert.</translation>
    </message>
    <message>
        <source>The link to this construction is in the address bar.</source>
        <translation>Der Link zu dieser Konstruktion steht in der Adressleiste.</translation>
    </message>
    <message>
        <source>The link holds no construction: it has no steps.</source>
        <translation>Der Link enthält keine Konstruktion: Er hat keine Schritte.</translation>
    </message>
    <message>
        <source>The kept work cannot be read.</source>
        <translation>Die aufbewahrte Arbeit kann nicht gelesen werden.</translation>
    </message>
    <message>
        <source>The kept work is back.</source>
        <translation>Die aufbewahrte Arbeit ist wieder da.</translation>
    </message>
    <message>
        <source>The link is damaged: it is not in the form Share makes.</source>
        <translation>Der Link ist beschädigt: Er hat nicht die Form, die Teilen erzeugt.</translation>
    </message>
    <message>
        <source>The link is empty: it holds no construction.</source>
        <translation>Der Link ist leer: Er enthält keine Konstruktion.</translation>
    </message>
    <message>
        <source>The construction in the link is too large.</source>
        <translation>Die Konstruktion im Link ist zu groß.</translation>
    </message>
    <message>
        <source>The link is damaged: its construction cannot be unpacked.</source>
        <translation>Der Link ist beschädigt: Seine Konstruktion kann nicht entpackt werden.</translation>
    </message>
    <message>
        <source>Ctrl</source>
        <translation>Strg</translation>
    </message>
    <message>
        <source>Shift</source>
        <translation>Umschalt</translation>
    </message>
    <message>
        <source>Space</source>
        <translation>Leertaste</translation>
    </message>
    <message>
        <source>Enter</source>
        <translation>Eingabe</translation>
    </message>
    <message>
        <source>Esc</source>
        <translation>Esc</translation>
    </message>
    <message>
        <source>Del</source>
        <translation>Entf</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>Export…</source>
        <translation>Exportieren…</translation>
    </message>
    <message>
        <source>About…</source>
        <translation>Über…</translation>
    </message>
    <message>
        <source>Panels</source>
        <translation>Bereiche</translation>
    </message>
    <message>
        <source>Completions</source>
        <translation>Vervollständigungen</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Save a picture of the drawing (PNG, SVG, PDF or TikZ)</source>
        <translation>Ein Bild der Zeichnung speichern (PNG, SVG, PDF oder TikZ)</translation>
    </message>
    <message>
        <source>Type:</source>
        <translation>Typ:</translation>
    </message>
    <message>
        <source>Width (pixels):</source>
        <translation>Breite (Pixel):</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Exportieren</translation>
    </message>
    <message>
        <source>The PDF is made by printing: choose “Save as PDF” as the printer.</source>
        <translation>Das PDF entsteht beim Drucken: Wählen Sie „Als PDF speichern“ als Drucker.</translation>
    </message>
    <message>
        <source>Cannot draw the picture.</source>
        <translation>Das Bild kann nicht gezeichnet werden.</translation>
    </message>
    <message>
        <source>Copied the step list.</source>
        <translation>Die Schrittliste wurde kopiert.</translation>
    </message>
    <message>
        <source>The browser did not let the page copy.</source>
        <translation>Der Browser hat das Kopieren nicht erlaubt.</translation>
    </message>
    <message>
        <source>Use a compound tool: choose its inputs one after another</source>
        <translation>Ein Verbundwerkzeug benutzen: seine Eingaben nacheinander wählen</translation>
    </message>
    <message>
        <source>Tool use</source>
        <translation>Werkzeugbenutzung</translation>
    </message>
    <message>
        <source>Stop using the tool</source>
        <translation>Die Benutzung des Werkzeugs beenden</translation>
    </message>
</context>
<context>
    <name>Relations</name>
    <message numerus="yes">
        <source>%n visible steps are too many to look for relations among (at most %1): hide some to see what holds.</source>
        <translation>
            <numerusform>%n sichtbarer Schritt ist zu viel, um darin nach Beziehungen zu suchen (höchstens %1): Blenden Sie einige Schritte aus, um zu sehen, was gilt.</numerusform>
            <numerusform>%n sichtbare Schritte sind zu viele, um darin nach Beziehungen zu suchen (höchstens %1): Blenden Sie einige aus, um zu sehen, was gilt.</numerusform>
        </translation>
    </message>
    <message>
        <source>Nothing holds here beyond what the steps are made to do.</source>
        <translation>Hier gilt nichts über das hinaus, wozu die Schritte gemacht sind.</translation>
    </message>
    <message numerus="yes">
        <source>%n visible points are too many to look for relations among (at most %1): hide some to see what holds.</source>
        <translation>
            <numerusform>%n sichtbarer Punkt ist zu viel, um darin nach Beziehungen zu suchen (höchstens %1): Blenden Sie einige Punkte aus, um zu sehen, was gilt.</numerusform>
            <numerusform>%n sichtbare Punkte sind zu viele, um darin nach Beziehungen zu suchen (höchstens %1): Blenden Sie einige aus, um zu sehen, was gilt.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n more relations hold and are not listed.</source>
        <translation>
            <numerusform>%n weitere Beziehung gilt und ist nicht aufgeführt.</numerusform>
            <numerusform>%n weitere Beziehungen gelten und sind nicht aufgeführt.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>Scene</name>
    <message>
        <source>Prospective objects are shown for the last %1 of %2 points only.</source>
        <translation>Mögliche Objekte werden nur für die letzten %1 von %2 Punkten angezeigt.</translation>
    </message>
    <message>
        <source>Prospective objects are shown for the last %1 of %2 lines and circles only.</source>
        <translation>Mögliche Objekte werden nur für die letzten %1 von %2 Geraden und Kreisen angezeigt.</translation>
    </message>
</context>
<context>
    <name>Session</name>
    <message>
        <source>Not while playback leaves steps out: go to the last step.</source>
        <translation>Nicht, solange die Wiedergabe Schritte auslässt: Gehen Sie zum letzten Schritt.</translation>
    </message>
    <message>
        <source>its radius would be beyond the largest number</source>
        <translation>sein Radius läge jenseits der größten Zahl</translation>
    </message>
    <message>
        <source>its two points would coincide</source>
        <translation>seine zwei Punkte würden zusammenfallen</translation>
    </message>
    <message>
        <source>its two lines would be parallel</source>
        <translation>seine zwei Geraden wären parallel</translation>
    </message>
    <message>
        <source>its two curves would not meet</source>
        <translation>seine zwei Kurven würden sich nicht schneiden</translation>
    </message>
    <message>
        <source>it would lie beyond the largest number</source>
        <translation>er läge jenseits der größten Zahl</translation>
    </message>
    <message>
        <source>it could not be made</source>
        <translation>er ließe sich nicht konstruieren</translation>
    </message>
    <message>
        <source>The point cannot go further there.</source>
        <translation>Der Punkt kann dort nicht weiter.</translation>
    </message>
    <message>
        <source>Stopped: step %1, %2, could not be made further on (%3).</source>
        <translation>Angehalten: Schritt %1, %2, ließe sich weiter nicht konstruieren (%3).</translation>
    </message>
    <message>
        <source>The point cannot be placed there.</source>
        <translation>Der Punkt kann dort nicht platziert werden.</translation>
    </message>
    <message>
        <source>Not there: step %1, %2, could not be made (%3).</source>
        <translation>Nicht dort: Schritt %1, %2, ließe sich nicht konstruieren (%3).</translation>
    </message>
    <message>
        <source>%1 is not one of this exercise&apos;s tools.</source>
        <translation>%1 gehört nicht zu den Werkzeugen dieser Aufgabe.</translation>
    </message>
    <message>
        <source>%1: a tool has that name</source>
        <translation>%1: ein Werkzeug trägt diesen Namen schon</translation>
    </message>
</context>
<context>
    <name>ShellReport</name>
    <message>
        <source>the file cannot be written</source>
        <translation>die Datei kann nicht geschrieben werden</translation>
    </message>
    <message>
        <source>the file is not in the settings format</source>
        <translation>die Datei hat nicht das Format der Einstellungen</translation>
    </message>
    <message>
        <source>Progress could not be saved: %1: %2</source>
        <translation>Der Fortschritt konnte nicht gespeichert werden: %1: %2</translation>
    </message>
</context>
<context>
    <name>SkippedRecords</name>
    <message>
        <source>%1 of the %2 records of %3 could not be made and were left out (records %4).</source>
        <translation>%1 der %2 Einträge von %3 ließen sich nicht konstruieren und wurden weggelassen (Einträge %4).</translation>
    </message>
    <message>
        <source>%1 of the %2 records of %3 could not be made and were left out (records %4, … and %5 more).</source>
        <translation>%1 der %2 Einträge von %3 ließen sich nicht konstruieren und wurden weggelassen (Einträge %4, … und %5 weitere).</translation>
    </message>
</context>
<context>
    <name>StatusBar</name>
    <message>
        <source>Ready</source>
        <translation>Bereit</translation>
    </message>
</context>
<context>
    <name>ToolFolder</name>
    <message>
        <source>Give the tool a name.</source>
        <translation>Geben Sie dem Werkzeug einen Namen.</translation>
    </message>
    <message>
        <source>A name is a letter followed by letters and digits, at most %1 of them.</source>
        <extracomment>%1 is the longest a tool&apos;s name may be, in letters.</extracomment>
        <translation>Ein Name ist ein Buchstabe, gefolgt von Buchstaben und Ziffern, höchstens %1 Zeichen.</translation>
    </message>
    <message>
        <source>%1 is the name of an elementary step.</source>
        <translation>%1 ist der Name eines elementaren Schritts.</translation>
    </message>
    <message>
        <source>A tool named %1 exists already.</source>
        <translation>Ein Werkzeug namens %1 gibt es schon.</translation>
    </message>
    <message>
        <source>The tool folder %1 cannot be made.</source>
        <translation>Der Werkzeugordner %1 kann nicht angelegt werden.</translation>
    </message>
    <message>
        <source>The tool folder has a file %1 already.</source>
        <translation>Im Werkzeugordner gibt es schon eine Datei %1.</translation>
    </message>
    <message>
        <source>%1 in the tool folder is a link; no tool is written through it.</source>
        <translation>%1 im Werkzeugordner ist ein Verweis; durch ihn wird kein Werkzeug geschrieben.</translation>
    </message>
</context>
<context>
    <name>ToolTexts</name>
    <message>
        <source>Midpoint</source>
        <translation>Mittelpunkt</translation>
    </message>
    <message>
        <source>The point halfway between two points.</source>
        <translation>Der Punkt in der Mitte zwischen zwei Punkten.</translation>
    </message>
    <message>
        <source>Perpendicular bisector</source>
        <translation>Mittelsenkrechte</translation>
    </message>
    <message>
        <source>The line of the points as far from A as from B.</source>
        <translation>Die Gerade der Punkte, die von A so weit entfernt sind wie von B.</translation>
    </message>
    <message>
        <source>Perpendicular</source>
        <translation>Lot</translation>
    </message>
    <message>
        <source>The perpendicular from a point to a line it is not on.</source>
        <translation>Das Lot von einem Punkt auf eine Gerade, auf der er nicht liegt.</translation>
    </message>
    <message>
        <source>Perpendicular at a point</source>
        <translation>Senkrechte in einem Punkt</translation>
    </message>
    <message>
        <source>The perpendicular to a line at a point on it. It also serves at the line&apos;s own points.</source>
        <translation>Die Senkrechte zu einer Geraden in einem ihrer Punkte. Sie dient auch in den beiden Punkten, die die Gerade festlegen.</translation>
    </message>
    <message>
        <source>Parallel</source>
        <translation>Parallele</translation>
    </message>
    <message>
        <source>The parallel to a line through a point not on it: a rhombus on the line&apos;s first point.</source>
        <translation>Die Parallele zu einer Geraden durch einen Punkt außerhalb von ihr: eine Raute am ersten Punkt der Geraden.</translation>
    </message>
    <message>
        <source>Angle bisector</source>
        <translation>Winkelhalbierende</translation>
    </message>
    <message>
        <source>The line halving the angle ABC at B.</source>
        <translation>Die Gerade, die den Winkel ABC in B halbiert.</translation>
    </message>
    <message>
        <source>Reflect</source>
        <translation>Spiegeln</translation>
    </message>
    <message>
        <source>The mirror image of a point in a line.</source>
        <translation>Das Spiegelbild eines Punktes an einer Geraden.</translation>
    </message>
    <message>
        <source>Compass</source>
        <translation>Zirkel</translation>
    </message>
    <message>
        <source>The circle about C with the radius AB, as a compass that keeps its opening would draw it: B mirrored in the line that takes A to C.</source>
        <translation>Der Kreis um C mit dem Radius AB, wie ihn ein Zirkel zeichnet, der seine Öffnung behält: B gespiegelt an der Geraden, die A auf C abbildet.</translation>
    </message>
    <message>
        <source>Circle through three points</source>
        <translation>Kreis durch drei Punkte</translation>
    </message>
    <message>
        <source>The circle through three points: about the crossing of two perpendicular bisectors.</source>
        <translation>Der Kreis durch drei Punkte: um den Schnittpunkt zweier Mittelsenkrechten.</translation>
    </message>
</context>
<context>
    <name>ToolUse</name>
    <message>
        <source>%1: choose a line</source>
        <translation>%1: eine Gerade wählen</translation>
    </message>
    <message>
        <source>%1: choose a circle</source>
        <translation>%1: einen Kreis wählen</translation>
    </message>
    <message>
        <source>%1: choose a point</source>
        <translation>%1: einen Punkt wählen</translation>
    </message>
    <message>
        <source>%1: choose the first point</source>
        <translation>%1: den ersten Punkt wählen</translation>
    </message>
    <message>
        <source>%1: choose the second point</source>
        <translation>%1: den zweiten Punkt wählen</translation>
    </message>
    <message>
        <source>%1: choose the third point</source>
        <translation>%1: den dritten Punkt wählen</translation>
    </message>
    <message>
        <source>%1: choose point %2</source>
        <translation>%1: Punkt %2 wählen</translation>
    </message>
    <message>
        <source>a line</source>
        <translation>eine Gerade</translation>
    </message>
    <message>
        <source>a circle</source>
        <translation>einen Kreis</translation>
    </message>
    <message>
        <source>a point</source>
        <translation>einen Punkt</translation>
    </message>
    <message>
        <source>%1 needs %2 here, not %3</source>
        <translation>%1 braucht hier %2, nicht %3</translation>
    </message>
    <message>
        <source>%1 cannot be made from these inputs</source>
        <translation>%1 lässt sich aus diesen Eingaben nicht bilden</translation>
    </message>
    <message>
        <source>%1: click or press Enter to construct it, Esc to cancel</source>
        <translation>%1: zum Konstruieren klicken oder Eingabe drücken, Esc bricht ab</translation>
    </message>
</context>
</TS>
