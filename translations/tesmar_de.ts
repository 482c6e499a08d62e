<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>CAboutDlg</name>
    <message>
        <source>About Tesmar</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CMainFrame</name>
    <message>
        <source>Tesmar Mouse Control
Left Click on Constructed Object to Select
Left Click on Pending Object to Construct
Double Click on Constructed Object to Delete
Right Click to Toggle Pending Object
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Main</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Object</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tools</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PNG Image (*.png)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SVG Image (*.svg)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PDF Document (*.pdf)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No construction.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CPictureExport</name>
    <message>
        <source>Cannot draw the picture.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The picture size must be positive.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The zoom must be positive.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unknown picture format &quot;%1&quot;: use .png, .svg or .pdf.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot write %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot write %1.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CTesmarApp</name>
    <message>
        <source>Tesmar Files (*.tsm)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save changes to %1?</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CTesmarDoc</name>
    <message>
        <source>Failed to open document.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unexpected file format.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The construction file is too large.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to save document.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Give Point</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Construct %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Change</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Untitled</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CTesmarView</name>
    <message>
        <source>dev:</source>
        <extracomment>Status bar: the mouse position in device pixels.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>log:</source>
        <extracomment>Status bar: the mouse position in logical units.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>act:</source>
        <extracomment>Status bar: the mouse position in the construction&apos;s plane.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>obj:</source>
        <extracomment>Status bar: what lies under the mouse.</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Command</name>
    <message>
        <source>Open this document</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;New	Ctrl+N</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Create a new document
New</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Open...	Ctrl+O</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open an existing document
Open</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Save	Ctrl+S</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save the active document
Save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save &amp;As...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save the active document with a new name
Save As</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Export Picture...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save what the view shows as a PNG, SVG or PDF picture
Export Picture</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Undo	Ctrl+Z</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Undo the last change of the construction
Undo (Ctrl+Z)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Redo	Ctrl+Shift+Z</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Redo the change undone last
Redo (Ctrl+Shift+Z)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Copy Step List</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy the list of steps to the clipboard as text
Copy Step List</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Print...	Ctrl+P</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Print the active document
Print</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Print Pre&amp;view</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Display full pages
Print Preview</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>P&amp;rint Setup...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Change the printer and printing options
Print Setup</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Recent File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quit the application; prompts to save documents
Exit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Points</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show prospective points
Points</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Lines</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show prospective lines
Lines</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Circles</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show prospective circles
Circles</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zoom &amp;In	Ctrl++</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Increase magnification
Zoom In (Ctrl++)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zoom &amp;Out	Ctrl+-</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Decrease magnification
Zoom Out (Ctrl+-)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zoom &amp;Reset	Ctrl+0</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Return to the first magnification and position
Zoom Reset (Ctrl+0)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Main Toolbar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show/Hide main toolbar
Toggle main toolbar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Object Toolbar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show/Hide object toolbar
Toggle object toolbar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Tools Toolbar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show/Hide tools toolbar
Toggle tools toolbar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Status Bar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show or hide the status bar
Toggle StatusBar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Dialog Bar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show/Hide dialog bar
Toggle dialog bar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Arrow</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set standard cursor
Arrow</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Cross</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set cross cursor for giving points
Cross</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Hand</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set hand cursor for grabbing and shifting
Hand</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Magnifier</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set magnifying cursor
Glass</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>View Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;About Tesmar...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Display program information, version number and copyright
About</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Construct	Enter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Construct the pending object
Construct (Enter)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Toggle	Space</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show the next object the chosen pair makes
Toggle (Space)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear	Esc</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear the choice
Clear (Esc)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete	Del</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete the chosen step and every step built on it
Delete (Del)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>GDialogBar</name>
    <message>
        <source>Failed to Construct</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to Toggle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to Clear</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to Delete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Objects</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Construct Object</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Constructed Objects</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Constructed Objects (%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 L, %2 C</source>
        <extracomment>The count of lines (L) and circles (C) constructed, in the panel&apos;s title.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to Select</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Menu</name>
    <message>
        <source>&amp;File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tools</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>StatusBar</name>
    <message>
        <source>Ready</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
