<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr">
<context>
    <name>CAboutDlg</name>
    <message>
        <source>About Tesmar</source>
        <translation>À propos de Tesmar</translation>
    </message>
</context>
<context>
    <name>CExerciseListModel</name>
    <message>
        <source>Cannot be read</source>
        <translation>Illisible</translation>
    </message>
    <message>
        <source>Not solved</source>
        <translation>Non résolu</translation>
    </message>
    <message>
        <source>★ Solved in %1</source>
        <translation>★ Résolu, record&#xa0;: %1</translation>
    </message>
    <message>
        <source>Solved in %1</source>
        <translation>Résolu, record&#xa0;: %1</translation>
    </message>
    <message>
        <source>Exercise</source>
        <translation>Exercice</translation>
    </message>
    <message>
        <source>Par</source>
        <translation>Par</translation>
    </message>
    <message>
        <source>Progress</source>
        <translation>Progression</translation>
    </message>
</context>
<context>
    <name>CExerciseSession</name>
    <message>
        <source>The exercise&apos;s start cannot be changed.</source>
        <translation>Le départ de l&apos;exercice ne peut pas être modifié.</translation>
    </message>
    <message>
        <source>%1 belongs to the exercise&apos;s start and cannot be deleted.</source>
        <translation>%1 fait partie du départ de l&apos;exercice et ne peut pas être supprimé.</translation>
    </message>
    <message>
        <source>Not added: the same as %1, step %2.</source>
        <translation>Non ajouté&#xa0;: identique à %1, étape %2.</translation>
    </message>
</context>
<context>
    <name>CMainFrame</name>
    <message>
        <source>Main</source>
        <translation>Principale</translation>
    </message>
    <message>
        <source>Object</source>
        <translation>Objets</translation>
    </message>
    <message>
        <source>Tools</source>
        <translation>Outils</translation>
    </message>
    <message>
        <source>PNG Image (*.png)</source>
        <translation>Image PNG (*.png)</translation>
    </message>
    <message>
        <source>SVG Image (*.svg)</source>
        <translation>Image SVG (*.svg)</translation>
    </message>
    <message>
        <source>PDF Document (*.pdf)</source>
        <translation>Document PDF (*.pdf)</translation>
    </message>
    <message>
        <source>TikZ picture (*.tex)</source>
        <translation>Image TikZ (*.tex)</translation>
    </message>
    <message>
        <source>No construction.</source>
        <translation>Aucune construction.</translation>
    </message>
    <message>
        <source>Not while playback leaves steps out: go to the last step or leave playback</source>
        <translation>Impossible tant que la lecture omet des étapes&#xa0;: allez à la dernière étape ou quittez la lecture</translation>
    </message>
    <message>
        <source>Step %1 of %2</source>
        <translation>Étape %1 sur %2</translation>
    </message>
    <message>
        <source>&amp;Show</source>
        <translation>&amp;Afficher</translation>
    </message>
    <message>
        <source>&amp;Hide</source>
        <translation>&amp;Masquer</translation>
    </message>
    <message>
        <source>Drawing</source>
        <translation>Dessin</translation>
    </message>
    <message>
        <source>Compound Tools</source>
        <translation>Outils composés</translation>
    </message>
    <message>
        <source>%1: not allowed in this exercise</source>
        <translation>%1 : non permis dans cet exercice</translation>
    </message>
    <message>
        <source>%1: not while playback leaves steps out</source>
        <translation>%1 : pas tant que la lecture omet des étapes</translation>
    </message>
</context>
<context>
    <name>CManageToolsDlg</name>
    <message>
        <source>Tesmar tools (*.tsmt);;All files (*)</source>
        <translation>Outils Tesmar (*.tsmt);;Tous les fichiers (*)</translation>
    </message>
    <message>
        <source>Rename Tool</source>
        <translation>Renommer l&apos;outil</translation>
    </message>
    <message>
        <source>&amp;Name:</source>
        <translation>&amp;Nom&#xa0;:</translation>
    </message>
    <message>
        <source>&amp;Title:</source>
        <translation>&amp;Titre&#xa0;:</translation>
    </message>
    <message>
        <source>Manage Tools</source>
        <translation>Gérer les outils</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nom</translation>
    </message>
    <message>
        <source>Title</source>
        <translation>Titre</translation>
    </message>
    <message>
        <source>Kept</source>
        <translation>Origine</translation>
    </message>
    <message>
        <source>&amp;Rename...</source>
        <translation>&amp;Renommer...</translation>
    </message>
    <message>
        <source>&amp;Delete...</source>
        <translation>&amp;Supprimer...</translation>
    </message>
    <message>
        <source>&amp;Import...</source>
        <translation>&amp;Importer...</translation>
    </message>
    <message>
        <source>&amp;Export...</source>
        <translation>&amp;Exporter...</translation>
    </message>
    <message>
        <source>Your tools are kept in %1.</source>
        <translation>Vos outils sont rangés dans %1.</translation>
    </message>
    <message>
        <source>yours</source>
        <translation>à vous</translation>
    </message>
    <message>
        <source>cannot be read: %1</source>
        <extracomment>A file in the user&apos;s tool folder that the tool reader refuses; %1 is its reason.</extracomment>
        <translation>illisible&#xa0;: %1</translation>
    </message>
    <message>
        <source>built in</source>
        <translation>intégré</translation>
    </message>
    <message>
        <source>The tool %1 was not renamed: %2</source>
        <translation>L&apos;outil %1 n&apos;a pas été renommé&#xa0;: %2</translation>
    </message>
    <message>
        <source>The old file %1 could not be removed.</source>
        <translation>L&apos;ancien fichier %1 n&apos;a pas pu être supprimé.</translation>
    </message>
    <message>
        <source>Delete the tool %1? Constructions that use it keep its steps.</source>
        <translation>Supprimer l&apos;outil %1&#xa0;? Les constructions qui l&apos;utilisent gardent ses étapes.</translation>
    </message>
    <message>
        <source>The tool %1 was not deleted: %2</source>
        <translation>L&apos;outil %1 n&apos;a pas été supprimé&#xa0;: %2</translation>
    </message>
    <message>
        <source>Import Tool</source>
        <translation>Importer un outil</translation>
    </message>
    <message>
        <source>%1 is not a tool Tesmar can use: %2</source>
        <translation>%1 n&apos;est pas un outil que Tesmar peut utiliser&#xa0;: %2</translation>
    </message>
    <message>
        <source>%1 was not imported: %2</source>
        <translation>%1 n&apos;a pas été importé&#xa0;: %2</translation>
    </message>
    <message>
        <source>Export Tool</source>
        <translation>Exporter l&apos;outil</translation>
    </message>
    <message>
        <source>The tool %1 was not exported: %2</source>
        <translation>L&apos;outil %1 n&apos;a pas été exporté&#xa0;: %2</translation>
    </message>
</context>
<context>
    <name>CNewToolDlg</name>
    <message>
        <source>New Tool from Construction</source>
        <translation>Nouvel outil depuis la construction</translation>
    </message>
    <message>
        <source>e.g. MyBisector</source>
        <extracomment>A tool&apos;s name as the text language writes it: letters and digits, no spaces.</extracomment>
        <translation>p. ex. MaMediatrice</translation>
    </message>
    <message>
        <source>&amp;Makes (outputs):</source>
        <translation>&amp;Produit (sorties)&#xa0;:</translation>
    </message>
    <message>
        <source>Inputs, in order:</source>
        <translation>Entrées, dans l&apos;ordre&#xa0;:</translation>
    </message>
    <message>
        <source>&amp;Name:</source>
        <translation>N&amp;om&#xa0;:</translation>
    </message>
    <message>
        <source>&amp;Title:</source>
        <translation>&amp;Titre&#xa0;:</translation>
    </message>
    <message>
        <source>&amp;Description:</source>
        <translation>&amp;Description&#xa0;:</translation>
    </message>
    <message>
        <source>%1, the line through %2 and %3</source>
        <translation>%1, la droite passant par %2 et %3</translation>
    </message>
    <message>
        <source>%1, the circle about %2 through %3</source>
        <translation>%1, le cercle de centre %2 passant par %3</translation>
    </message>
    <message>
        <source>Tick the steps the tool makes.</source>
        <translation>Cochez les étapes que l&apos;outil produit.</translation>
    </message>
    <message>
        <source>These steps make no tool: %1</source>
        <translation>Ces étapes ne font pas un outil&#xa0;: %1</translation>
    </message>
    <message>
        <source>The tool was not saved: %1</source>
        <translation>L&apos;outil n&apos;a pas été enregistré&#xa0;: %1</translation>
    </message>
    <message>
        <source>Take whole as &amp;inputs:</source>
        <translation>Prendre entières comme &amp;entrées&#xa0;:</translation>
    </message>
    <message>
        <source>This tool cannot be kept in a tool file: %1</source>
        <extracomment>%1 is why the tool reader would refuse the file (&quot;a tool has at most 1000 steps; this one needs 1200&quot;).</extracomment>
        <translation>Cet outil ne peut pas être enregistré dans un fichier d&apos;outil&#xa0;: %1</translation>
    </message>
</context>
<context>
    <name>CPictureExport</name>
    <message>
        <source>Cannot draw the picture.</source>
        <translation>Impossible de dessiner l&apos;image.</translation>
    </message>
    <message>
        <source>The picture size must be positive.</source>
        <translation>La taille de l&apos;image doit être positive.</translation>
    </message>
    <message>
        <source>The zoom must be positive.</source>
        <translation>Le facteur de zoom doit être positif.</translation>
    </message>
    <message>
        <source>Unknown picture format &quot;%1&quot;: use .png, .svg, .pdf or .tex.</source>
        <translation>Format d&apos;image inconnu «&#xa0;%1&#xa0;»&#xa0;: utilisez .png, .svg, .pdf ou .tex.</translation>
    </message>
    <message>
        <source>Cannot write %1: %2</source>
        <translation>Impossible d&apos;écrire %1&#xa0;: %2</translation>
    </message>
</context>
<context>
    <name>CPictureExportDlg</name>
    <message>
        <source>Black</source>
        <translation>Noir</translation>
    </message>
    <message>
        <source>White</source>
        <translation>Blanc</translation>
    </message>
    <message>
        <source>&amp;Background:</source>
        <translation>&amp;Fond&#xa0;:</translation>
    </message>
</context>
<context>
    <name>CPlacePointDlg</name>
    <message>
        <source>Place Point %1</source>
        <translation>Placer le point %1</translation>
    </message>
    <message>
        <source>&amp;x:</source>
        <translation>&amp;x&#xa0;:</translation>
    </message>
    <message>
        <source>&amp;y:</source>
        <translation>&amp;y&#xa0;:</translation>
    </message>
</context>
<context>
    <name>CSaveExerciseDlg</name>
    <message>
        <source>Save as Exercise</source>
        <translation>Enregistrer comme exercice</translation>
    </message>
    <message>
        <source>It starts from the given points.</source>
        <extracomment>The steps a new exercise starts from: its given points, and the steps up to the playback position.</extracomment>
        <translation>Il part des points donnés.</translation>
    </message>
    <message>
        <source>It starts from steps 1 to %1.</source>
        <translation>Il part des étapes 1 à %1.</translation>
    </message>
    <message>
        <source>&amp;Title:</source>
        <translation>&amp;Titre&#xa0;:</translation>
    </message>
    <message>
        <source>&amp;Statement:</source>
        <translation>É&amp;noncé&#xa0;:</translation>
    </message>
    <message>
        <source>&amp;Hints, one a line:</source>
        <translation>&amp;Indices, un par ligne&#xa0;:</translation>
    </message>
    <message>
        <source>&amp;Goal:</source>
        <translation>&amp;But&#xa0;:</translation>
    </message>
    <message>
        <source> lines and circles</source>
        <translation> droites et cercles</translation>
    </message>
    <message>
        <source>&amp;Par:</source>
        <extracomment>The par of an exercise: the lines and circles a good solution needs.</extracomment>
        <translation>&amp;Par :</translation>
    </message>
    <message>
        <source> moves</source>
        <translation> coups</translation>
    </message>
    <message>
        <source>Par in &amp;moves:</source>
        <extracomment>The par counting a use of a compound tool as one move.</extracomment>
        <translation>Par en &amp;coups :</translation>
    </message>
    <message>
        <source>Offer the &amp;relations panel</source>
        <translation>Proposer le panneau des &amp;relations</translation>
    </message>
</context>
<context>
    <name>CStepListModel</name>
    <message>
        <source>hidden</source>
        <translation>masquée</translation>
    </message>
</context>
<context>
    <name>CTesmarApp</name>
    <message>
        <source>Tesmar Files (*.tsm)</source>
        <translation>Fichiers Tesmar (*.tsm)</translation>
    </message>
    <message>
        <source>Save changes to %1?</source>
        <translation>Enregistrer les modifications de %1&#xa0;?</translation>
    </message>
    <message>
        <source>Tesmar Files (*.tsm *.tsme)</source>
        <translation>Fichiers Tesmar (*.tsm *.tsme)</translation>
    </message>
    <message>
        <source>Constructions (*.tsm)</source>
        <translation>Constructions (*.tsm)</translation>
    </message>
    <message>
        <source>Exercises (*.tsme)</source>
        <translation>Exercices (*.tsme)</translation>
    </message>
    <message>
        <source>Tesmar Exercises (*.tsme)</source>
        <translation>Exercices Tesmar (*.tsme)</translation>
    </message>
    <message>
        <source>Failed to open exercise: %1</source>
        <translation>Impossible d&apos;ouvrir l&apos;exercice&#xa0;: %1</translation>
    </message>
    <message>
        <source>Solved: %1 in %2.</source>
        <translation>Résolu&#xa0;: %1 en %2.</translation>
    </message>
    <message>
        <source>This construction cannot be saved as an exercise: %1</source>
        <translation>Cette construction ne peut pas être enregistrée comme exercice&#xa0;: %1</translation>
    </message>
    <message>
        <source>Failed to save exercise: %1</source>
        <translation>Impossible d&apos;enregistrer l&apos;exercice&#xa0;: %1</translation>
    </message>
    <message>
        <source>%1 has changed on disk since it was opened or last saved here. Save over it?</source>
        <translation>%1 a été modifié sur le disque depuis son ouverture ou son dernier enregistrement ici. L&apos;écraser&#xa0;?</translation>
    </message>
    <message>
        <source>%1 cannot be opened: its name is not valid UTF-8. Rename the file to open it.</source>
        <translation>Impossible d&apos;ouvrir %1&#xa0;: son nom n&apos;est pas en UTF-8 valide. Renommez le fichier pour l&apos;ouvrir.</translation>
    </message>
</context>
<context>
    <name>CTesmarDoc</name>
    <message>
        <source>Untitled</source>
        <translation>Sans titre</translation>
    </message>
    <message>
        <source>Failed to save document: %1</source>
        <translation>Impossible d&apos;enregistrer le document&#xa0;: %1</translation>
    </message>
</context>
<context>
    <name>CTesmarView</name>
    <message>
        <source>dev:</source>
        <extracomment>Status bar: the mouse position in device pixels.</extracomment>
        <translation>px&#xa0;:</translation>
    </message>
    <message>
        <source>log:</source>
        <extracomment>Status bar: the mouse position in logical units.</extracomment>
        <translation>log.&#xa0;:</translation>
    </message>
    <message>
        <source>act:</source>
        <extracomment>Status bar: the mouse position in the construction&apos;s plane.</extracomment>
        <translation>plan&#xa0;:</translation>
    </message>
    <message>
        <source>obj:</source>
        <extracomment>Status bar: what lies under the mouse.</extracomment>
        <translation>obj.&#xa0;:</translation>
    </message>
    <message>
        <source>Cannot print: no printer is set up.</source>
        <translation>Impossible d&apos;imprimer&#xa0;: aucune imprimante n&apos;est configurée.</translation>
    </message>
    <message>
        <source>Cannot print to %1: the file cannot be written.</source>
        <translation>Impossible d&apos;imprimer dans %1&#xa0;: le fichier ne peut pas être écrit.</translation>
    </message>
    <message>
        <source>Cannot print on %1.</source>
        <translation>Impossible d&apos;imprimer sur %1.</translation>
    </message>
    <message>
        <source>Nothing to print.</source>
        <translation>Rien à imprimer.</translation>
    </message>
    <message>
        <source>Cannot print: there is no printer named &quot;%1&quot;.</source>
        <translation>Impossible d&apos;imprimer&#xa0;: il n&apos;y a pas d&apos;imprimante nommée «&#xa0;%1&#xa0;».</translation>
    </message>
    <message>
        <source>Press on A, then on B: a line or a circle appears</source>
        <translation>Appuyez sur A, puis sur B&#xa0;: une droite ou un cercle apparaît</translation>
    </message>
</context>
<context>
    <name>CToolBox</name>
    <message>
        <source>%1: a built-in tool has that name</source>
        <translation>%1 : un outil fourni porte ce nom</translation>
    </message>
    <message>
        <source>Some tools could not be read:
%1</source>
        <translation>Certains outils n&apos;ont pas pu être lus :
%1</translation>
    </message>
</context>
<context>
    <name>Command</name>
    <message>
        <source>Open this document</source>
        <translation>Ouvrir ce document</translation>
    </message>
    <message>
        <source>&amp;New	Ctrl+N</source>
        <translation>&amp;Nouveau	Ctrl+N</translation>
    </message>
    <message>
        <source>Create a new document
New</source>
        <translation>Créer un nouveau document
Nouveau</translation>
    </message>
    <message>
        <source>&amp;Open...	Ctrl+O</source>
        <translation>&amp;Ouvrir...	Ctrl+O</translation>
    </message>
    <message>
        <source>Open an existing document
Open</source>
        <translation>Ouvrir un document existant
Ouvrir</translation>
    </message>
    <message>
        <source>&amp;Save	Ctrl+S</source>
        <translation>&amp;Enregistrer	Ctrl+S</translation>
    </message>
    <message>
        <source>Save the active document
Save</source>
        <translation>Enregistrer le document actif
Enregistrer</translation>
    </message>
    <message>
        <source>Save &amp;As...</source>
        <translation>Enregistrer &amp;sous...</translation>
    </message>
    <message>
        <source>Save the active document with a new name
Save As</source>
        <translation>Enregistrer le document actif sous un nouveau nom
Enregistrer sous</translation>
    </message>
    <message>
        <source>&amp;Export Picture...</source>
        <translation>Exporter l&apos;ima&amp;ge...</translation>
    </message>
    <message>
        <source>Save what the view shows as a PNG, SVG, PDF or TikZ picture
Export Picture</source>
        <translation>Enregistrer le contenu de la vue comme image PNG, SVG, PDF ou TikZ
Exporter l&apos;image</translation>
    </message>
    <message>
        <source>&amp;Undo	Ctrl+Z</source>
        <translation>&amp;Annuler	Ctrl+Z</translation>
    </message>
    <message>
        <source>Undo the last change of the construction
Undo (Ctrl+Z)</source>
        <translation>Annuler la dernière modification de la construction
Annuler (Ctrl+Z)</translation>
    </message>
    <message>
        <source>&amp;Redo	Ctrl+Shift+Z</source>
        <translation>&amp;Rétablir	Ctrl+Shift+Z</translation>
    </message>
    <message>
        <source>Redo the change undone last
Redo (Ctrl+Shift+Z)</source>
        <translation>Rétablir la dernière modification annulée
Rétablir (Ctrl+Maj+Z)</translation>
    </message>
    <message>
        <source>&amp;Copy Step List</source>
        <translation>&amp;Copier la liste des étapes</translation>
    </message>
    <message>
        <source>Copy the list of steps to the clipboard as text
Copy Step List</source>
        <translation>Copier la liste des étapes dans le presse-papiers sous forme de texte
Copier la liste des étapes</translation>
    </message>
    <message>
        <source>&amp;Print...	Ctrl+P</source>
        <translation>&amp;Imprimer...	Ctrl+P</translation>
    </message>
    <message>
        <source>Print the active document
Print</source>
        <translation>Imprimer le document actif
Imprimer</translation>
    </message>
    <message>
        <source>Print Pre&amp;view</source>
        <translation>A&amp;perçu avant impression</translation>
    </message>
    <message>
        <source>Display full pages
Print Preview</source>
        <translation>Afficher des pages entières
Aperçu avant impression</translation>
    </message>
    <message>
        <source>P&amp;rint Setup...</source>
        <translation>&amp;Configuration de l&apos;impression...</translation>
    </message>
    <message>
        <source>Change the printer and printing options
Print Setup</source>
        <translation>Changer l&apos;imprimante et les options d&apos;impression
Configuration de l&apos;impression</translation>
    </message>
    <message>
        <source>Recent File</source>
        <translation>Fichier récent</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Quitter</translation>
    </message>
    <message>
        <source>Quit the application; prompts to save documents
Exit</source>
        <translation>Quitter l&apos;application&#xa0;; propose d&apos;enregistrer les documents
Quitter</translation>
    </message>
    <message>
        <source>&amp;Points</source>
        <translation>&amp;Points</translation>
    </message>
    <message>
        <source>Show prospective points
Points</source>
        <translation>Afficher les points possibles
Points</translation>
    </message>
    <message>
        <source>&amp;Lines</source>
        <translation>&amp;Droites</translation>
    </message>
    <message>
        <source>Show prospective lines
Lines</source>
        <translation>Afficher les droites possibles
Droites</translation>
    </message>
    <message>
        <source>&amp;Circles</source>
        <translation>&amp;Cercles</translation>
    </message>
    <message>
        <source>Show prospective circles
Circles</source>
        <translation>Afficher les cercles possibles
Cercles</translation>
    </message>
    <message>
        <source>Zoom &amp;In	Ctrl++</source>
        <translation>Zoom a&amp;vant	Ctrl++</translation>
    </message>
    <message>
        <source>Increase magnification
Zoom In (Ctrl++)</source>
        <translation>Augmenter le grossissement
Zoom avant (Ctrl++)</translation>
    </message>
    <message>
        <source>Zoom &amp;Out	Ctrl+-</source>
        <translation>Zoom a&amp;rrière	Ctrl+-</translation>
    </message>
    <message>
        <source>Decrease magnification
Zoom Out (Ctrl+-)</source>
        <translation>Diminuer le grossissement
Zoom arrière (Ctrl+-)</translation>
    </message>
    <message>
        <source>Zoom &amp;Reset	Ctrl+0</source>
        <translation>Ré&amp;initialiser la vue	Ctrl+0</translation>
    </message>
    <message>
        <source>Return to the first magnification and position
Zoom Reset (Ctrl+0)</source>
        <translation>Revenir au grossissement et à la position de départ
Réinitialiser la vue (Ctrl+0)</translation>
    </message>
    <message>
        <source>&amp;Main Toolbar</source>
        <translation>Barre d&apos;outils pri&amp;ncipale</translation>
    </message>
    <message>
        <source>Show/Hide main toolbar
Toggle main toolbar</source>
        <translation>Afficher ou masquer la barre d&apos;outils principale
Barre d&apos;outils principale</translation>
    </message>
    <message>
        <source>Ob&amp;ject Toolbar</source>
        <translation>Barre d&apos;outils des &amp;objets</translation>
    </message>
    <message>
        <source>Show/Hide object toolbar
Toggle object toolbar</source>
        <translation>Afficher ou masquer la barre d&apos;outils des objets
Barre d&apos;outils des objets</translation>
    </message>
    <message>
        <source>&amp;Tools Toolbar</source>
        <translation>Barre des ou&amp;tils</translation>
    </message>
    <message>
        <source>Show/Hide tools toolbar
Toggle tools toolbar</source>
        <translation>Afficher ou masquer la barre des outils
Barre des outils</translation>
    </message>
    <message>
        <source>&amp;Status Bar</source>
        <translation>&amp;Barre d&apos;état</translation>
    </message>
    <message>
        <source>Show or hide the status bar
Toggle StatusBar</source>
        <translation>Afficher ou masquer la barre d&apos;état
Barre d&apos;état</translation>
    </message>
    <message>
        <source>&amp;Dialog Bar</source>
        <translation>Panneau de dia&amp;logue</translation>
    </message>
    <message>
        <source>Show/Hide dialog bar
Toggle dialog bar</source>
        <translation>Afficher ou masquer le panneau de dialogue
Panneau de dialogue</translation>
    </message>
    <message>
        <source>&amp;Arrow</source>
        <translation>&amp;Flèche</translation>
    </message>
    <message>
        <source>Set standard cursor
Arrow</source>
        <translation>Choisir le pointeur standard
Flèche</translation>
    </message>
    <message>
        <source>&amp;Cross</source>
        <translation>&amp;Croix</translation>
    </message>
    <message>
        <source>Set cross cursor for giving points
Cross</source>
        <translation>Choisir le pointeur en croix pour placer des points
Croix</translation>
    </message>
    <message>
        <source>&amp;Hand</source>
        <translation>&amp;Main</translation>
    </message>
    <message>
        <source>Set hand cursor for grabbing and shifting
Hand</source>
        <translation>Choisir la main pour saisir et déplacer le dessin
Main</translation>
    </message>
    <message>
        <source>&amp;Magnifier</source>
        <translation>&amp;Loupe</translation>
    </message>
    <message>
        <source>Set magnifying cursor
Glass</source>
        <translation>Choisir le pointeur loupe
Loupe</translation>
    </message>
    <message>
        <source>&amp;About Tesmar...</source>
        <translation>À &amp;propos de Tesmar...</translation>
    </message>
    <message>
        <source>Display program information, version number and copyright
About</source>
        <translation>Afficher les informations sur le programme, le numéro de version et le copyright
À propos</translation>
    </message>
    <message>
        <source>Construct	Enter</source>
        <translation>Construire	Enter</translation>
    </message>
    <message>
        <source>Construct the pending object
Construct (Enter)</source>
        <translation>Construire l&apos;objet en attente
Construire (Entrée)</translation>
    </message>
    <message>
        <source>Toggle	Space</source>
        <translation>Alterner	Space</translation>
    </message>
    <message>
        <source>Show the next object the chosen pair makes
Toggle (Space)</source>
        <translation>Afficher l&apos;objet suivant que donne la paire choisie
Alterner (Espace)</translation>
    </message>
    <message>
        <source>Clear	Esc</source>
        <translation>Effacer	Esc</translation>
    </message>
    <message>
        <source>Clear the choice
Clear (Esc)</source>
        <translation>Effacer le choix
Effacer (Échap)</translation>
    </message>
    <message>
        <source>Delete	Del</source>
        <translation>Supprimer	Del</translation>
    </message>
    <message>
        <source>Delete the chosen step and every step built on it
Delete (Del)</source>
        <translation>Supprimer l&apos;étape choisie et toutes celles qui en dépendent
Supprimer (Suppr)</translation>
    </message>
    <message>
        <source>Open Exer&amp;cise...</source>
        <translation>Ouvrir un e&amp;xercice...</translation>
    </message>
    <message>
        <source>Open an exercise: a goal to construct, checked after every change
Open Exercise</source>
        <translation>Ouvrir un exercice&#xa0;: un objectif à construire, vérifié après chaque modification
Ouvrir un exercice</translation>
    </message>
    <message>
        <source>&amp;Exercises...</source>
        <translation>&amp;Exercices...</translation>
    </message>
    <message>
        <source>List the exercises that come with Tesmar and how far you got
Exercises</source>
        <translation>Lister les exercices fournis avec Tesmar et vos progrès
Exercices</translation>
    </message>
    <message>
        <source>&amp;Hint	Ctrl+H</source>
        <translation>&amp;Indice	Ctrl+H</translation>
    </message>
    <message>
        <source>Show the next object a solution needs
Hint (Ctrl+H)</source>
        <translation>Montrer le prochain objet dont une solution a besoin
Indice (Ctrl+H)</translation>
    </message>
    <message>
        <source>&amp;Hide Step	Ctrl+Shift+H</source>
        <translation>&amp;Masquer l&apos;étape	Ctrl+Shift+H</translation>
    </message>
    <message>
        <source>Hide the chosen step from the drawing, or show it again
Hide Step (Ctrl+Shift+H)</source>
        <translation>Masquer l&apos;étape choisie dans le dessin, ou l&apos;afficher de nouveau
Masquer l&apos;étape (Ctrl+Maj+H)</translation>
    </message>
    <message>
        <source>Show &amp;Hidden Steps</source>
        <translation>Afficher les étapes &amp;masquées</translation>
    </message>
    <message>
        <source>Draw hidden steps faintly
Show Hidden Steps</source>
        <translation>Dessiner les étapes masquées en pâle
Afficher les étapes masquées</translation>
    </message>
    <message>
        <source>Play&amp;back</source>
        <translation>L&amp;ecture</translation>
    </message>
    <message>
        <source>Show the construction step by step
Playback</source>
        <translation>Montrer la construction étape par étape
Lecture</translation>
    </message>
    <message>
        <source>First Step</source>
        <translation>Première étape</translation>
    </message>
    <message>
        <source>Show the first step only
First Step</source>
        <translation>N&apos;afficher que la première étape
Première étape</translation>
    </message>
    <message>
        <source>Previous Step</source>
        <translation>Étape précédente</translation>
    </message>
    <message>
        <source>Show one step less
Previous Step</source>
        <translation>Afficher une étape de moins
Étape précédente</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Lire</translation>
    </message>
    <message>
        <source>Add one step after another
Play/Pause</source>
        <translation>Ajouter une étape après l&apos;autre
Lecture/Pause</translation>
    </message>
    <message>
        <source>Next Step</source>
        <translation>Étape suivante</translation>
    </message>
    <message>
        <source>Show one step more
Next Step</source>
        <translation>Afficher une étape de plus
Étape suivante</translation>
    </message>
    <message>
        <source>Last Step</source>
        <translation>Dernière étape</translation>
    </message>
    <message>
        <source>Show every step
Last Step</source>
        <translation>Afficher toutes les étapes
Dernière étape</translation>
    </message>
    <message>
        <source>&amp;Place Point...</source>
        <translation>&amp;Placer le point...</translation>
    </message>
    <message>
        <source>Place the chosen given point at the coordinates you type
Place Point</source>
        <translation>Placer le point donné choisi aux coordonnées saisies
Placer le point</translation>
    </message>
    <message>
        <source>I&amp;nput Bar</source>
        <translation>Barre de &amp;saisie</translation>
    </message>
    <message>
        <source>Show or hide the input bar
Input Bar</source>
        <translation>Afficher ou masquer la barre de saisie
Barre de saisie</translation>
    </message>
    <message>
        <source>T&amp;ype a Step	Ctrl+L</source>
        <translation>Saisir &amp;une étape	Ctrl+L</translation>
    </message>
    <message>
        <source>Move to the input bar to type a step
Type a Step</source>
        <translation>Aller dans la barre de saisie pour taper une étape
Saisir une étape</translation>
    </message>
    <message>
        <source>Tesmar &amp;Manual	F1</source>
        <translation>&amp;Manuel de Tesmar	F1</translation>
    </message>
    <message>
        <source>Show the manual: tools, playback, exercises, files
Tesmar Manual (F1)</source>
        <translation>Afficher le manuel&#xa0;: outils, lecture, exercices, fichiers
Manuel de Tesmar (F1)</translation>
    </message>
    <message>
        <source>Save as Exerc&amp;ise...</source>
        <translation>Enregistrer comme exe&amp;rcice...</translation>
    </message>
    <message>
        <source>Save the construction as an exercise: its steps are the solution, the chosen ones the goal
Save as Exercise</source>
        <translation>Enregistrer la construction comme exercice&#xa0;: ses étapes sont la solution, les étapes choisies le but
Enregistrer comme exercice</translation>
    </message>
    <message>
        <source>Compo&amp;und Tools Toolbar</source>
        <translation>B&amp;arre des outils composés</translation>
    </message>
    <message>
        <source>&amp;New Tool from Construction...</source>
        <translation>&amp;Nouvel outil depuis la construction...</translation>
    </message>
    <message>
        <source>Make a tool of the chosen steps and what they are made from
New Tool</source>
        <translation>Faire un outil des étapes choisies et de ce dont elles sont faites
Nouvel outil</translation>
    </message>
    <message>
        <source>Manage &amp;Tools...</source>
        <translation>&amp;Gérer les outils...</translation>
    </message>
    <message>
        <source>Rename, delete, import and export your tools
Manage Tools</source>
        <translation>Renommer, supprimer, importer et exporter vos outils
Gérer les outils</translation>
    </message>
    <message>
        <source>Show or hide the bar of compound tools
Compound Tools Toolbar</source>
        <translation>Afficher ou masquer la barre des outils composés
Barre des outils composés</translation>
    </message>
    <message>
        <source>Rel&amp;ations</source>
        <translation>Relations &amp;géométriques</translation>
    </message>
    <message>
        <source>List what holds among the objects, and whether it always does
Relations</source>
        <translation>Lister ce qui est vrai entre les objets, et si cela l&apos;est toujours
Relations</translation>
    </message>
</context>
<context>
    <name>ConstructionFile</name>
    <message>
        <source>Failed to open document.</source>
        <translation>Impossible d&apos;ouvrir le document.</translation>
    </message>
    <message>
        <source>Not a regular file.</source>
        <translation>Ce n&apos;est pas un fichier ordinaire.</translation>
    </message>
    <message>
        <source>Unexpected file format.</source>
        <translation>Format de fichier inattendu.</translation>
    </message>
    <message>
        <source>The construction file is too large.</source>
        <translation>Le fichier de construction est trop volumineux.</translation>
    </message>
</context>
<context>
    <name>Exercise</name>
    <message>
        <source>Solved!</source>
        <translation>Résolu&#xa0;!</translation>
    </message>
    <message>
        <source>Not solved yet</source>
        <translation>Pas encore résolu</translation>
    </message>
    <message>
        <source>Moves so far: %1</source>
        <translation>Jusqu&apos;ici&#xa0;: %1</translation>
    </message>
    <message>
        <source>par %1 L + C</source>
        <extracomment>The par in lines and circles (L, C), shown above the par in moves.</extracomment>
        <translation>par %1 D + C</translation>
    </message>
    <message>
        <source>par %1</source>
        <translation>par %1</translation>
    </message>
    <message>
        <source>par 1 move</source>
        <translation>par 1 coup</translation>
    </message>
    <message numerus="yes">
        <source>par %n moves</source>
        <translation>
            <numerusform>par %n coup</numerusform>
            <numerusform>par %n coups</numerusform>
        </translation>
    </message>
    <message>
        <source>At or under par in lines and circles</source>
        <translation>Au par en droites et cercles ou en dessous</translation>
    </message>
    <message>
        <source>At or under par</source>
        <translation>Au par ou en dessous</translation>
    </message>
    <message>
        <source>At or under par in moves</source>
        <translation>Au par en coups ou en dessous</translation>
    </message>
    <message>
        <source>Hints used: %1</source>
        <translation>Indices utilisés&#xa0;: %1</translation>
    </message>
</context>
<context>
    <name>GDialogBar</name>
    <message>
        <source>Failed to Construct</source>
        <translation>Impossible de construire</translation>
    </message>
    <message>
        <source>Failed to Toggle</source>
        <translation>Impossible d&apos;alterner</translation>
    </message>
    <message>
        <source>Failed to Clear</source>
        <translation>Impossible d&apos;effacer</translation>
    </message>
    <message>
        <source>Failed to Delete</source>
        <translation>Impossible de supprimer</translation>
    </message>
    <message>
        <source>Objects</source>
        <translation>Objets</translation>
    </message>
    <message>
        <source>Construct Object</source>
        <translation>Construire un objet</translation>
    </message>
    <message>
        <source>Constructed Objects</source>
        <translation>Objets construits</translation>
    </message>
    <message>
        <source>Failed to Select</source>
        <translation>Impossible de sélectionner</translation>
    </message>
    <message>
        <source>Pending step</source>
        <translation>Étape en attente</translation>
    </message>
    <message>
        <source>Constructed steps</source>
        <translation>Étapes construites</translation>
    </message>
    <message>
        <source>Constructed Objects: %1</source>
        <extracomment>The panel&apos;s title with the moves of the construction: &quot;Constructed Objects: 4 moves (3 L, 6 C)&quot;.</extracomment>
        <translation>Objets construits&#xa0;: %1</translation>
    </message>
</context>
<context>
    <name>GExerciseList</name>
    <message>
        <source>Exercises</source>
        <translation>Exercices</translation>
    </message>
</context>
<context>
    <name>GExercisePanel</name>
    <message>
        <source>Exercise</source>
        <translation>Exercice</translation>
    </message>
    <message numerus="yes">
        <source>Best so far: %1 moves</source>
        <translation>
            <numerusform>Meilleur résultat&#xa0;: %1 coup</numerusform>
            <numerusform>Meilleur résultat&#xa0;: %1 coups</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 (locked)</source>
        <translation>%1 (verrouillé)</translation>
    </message>
    <message>
        <source>Tools allowed: %1</source>
        <translation>Outils permis&#xa0;: %1</translation>
    </message>
    <message>
        <source>The tool %1 is unlocked.</source>
        <translation>L&apos;outil %1 est débloqué.</translation>
    </message>
    <message>
        <source>Solving it unlocks the tool %1.</source>
        <translation>La résoudre débloque l&apos;outil %1.</translation>
    </message>
</context>
<context>
    <name>GInputBar</name>
    <message>
        <source>Input Bar</source>
        <translation>Barre de saisie</translation>
    </message>
    <message>
        <source>Step:</source>
        <translation>Étape :</translation>
    </message>
    <message>
        <source>Type a step, such as Line(pA,pB), and press Enter</source>
        <translation>Tapez une étape, comme Line(pA,pB), puis Entrée</translation>
    </message>
    <message>
        <source>Step input</source>
        <translation>Saisie d’étape</translation>
    </message>
    <message>
        <source>Input bar message</source>
        <translation>Message de la barre de saisie</translation>
    </message>
    <message>
        <source>Leave playback to add steps</source>
        <translation>Quittez la lecture pour ajouter des étapes</translation>
    </message>
</context>
<context>
    <name>GPlaybackBar</name>
    <message>
        <source>Playback</source>
        <translation>Lecture</translation>
    </message>
</context>
<context>
    <name>GRelationsPanel</name>
    <message>
        <source>Relations</source>
        <translation>Relations</translation>
    </message>
    <message>
        <source>Relations found</source>
        <translation>Relations trouvées</translation>
    </message>
    <message>
        <source>Looking for what holds…</source>
        <translation>Recherche de ce qui est vrai…</translation>
    </message>
</context>
<context>
    <name>GoalWords</name>
    <message>
        <source>the construction does not begin with the exercise&apos;s start</source>
        <translation>la construction ne commence pas par le départ de l&apos;exercice</translation>
    </message>
    <message>
        <source>%1 is not there yet</source>
        <translation>%1 n&apos;est pas encore là</translation>
    </message>
    <message>
        <source>%1 cannot be made again when the given points move</source>
        <translation>%1 ne peut pas être reconstruit quand les points donnés bougent</translation>
    </message>
    <message>
        <source>%1 is there only where the given points lie now</source>
        <translation>%1 n&apos;est juste que là où les points donnés sont maintenant</translation>
    </message>
    <message>
        <source>the construction passes too near a degeneracy wherever the given points move to be checked</source>
        <translation>la construction passe trop près d&apos;un cas dégénéré partout où les points donnés sont déplacés pour la vérifier</translation>
    </message>
    <message>
        <source>the point of the line %1 at %2</source>
        <translation>le point de la droite %1 en %2</translation>
    </message>
    <message>
        <source>the point at %1</source>
        <translation>le point en %1</translation>
    </message>
    <message>
        <source>the line %1</source>
        <translation>la droite %1</translation>
    </message>
    <message>
        <source>the line through %1 parallel to %2</source>
        <translation>la droite passant par %1 parallèle à %2</translation>
    </message>
    <message>
        <source>the line through %1 perpendicular to %2</source>
        <translation>la droite passant par %1 perpendiculaire à %2</translation>
    </message>
    <message>
        <source>the line through %1 and %2</source>
        <translation>la droite passant par %1 et %2</translation>
    </message>
    <message>
        <source>the circle about %1 with radius %2</source>
        <translation>le cercle de centre %1 et de rayon %2</translation>
    </message>
    <message>
        <source>the circle about %1 through %2</source>
        <translation>le cercle de centre %1 passant par %2</translation>
    </message>
    <message>
        <source>the circle about %1 of radius %2</source>
        <translation>le cercle de centre %1 de rayon %2</translation>
    </message>
    <message>
        <source>step %1</source>
        <translation>étape %1</translation>
    </message>
    <message>
        <source>the tool %1 is not allowed in this exercise</source>
        <translation>l&apos;outil %1 n&apos;est pas permis dans cet exercice</translation>
    </message>
    <message>
        <source>%1 is only a point placed freely, which does not count</source>
        <translation>%1 n’est qu’un point placé librement, qui ne compte pas</translation>
    </message>
    <message>
        <source>0.5</source>
        <extracomment>A number with a decimal part as the language writes it (German and French: 0,5). Its separator goes into every number of these texts.</extracomment>
        <translation>0,5</translation>
    </message>
    <message>
        <source>(%1, %2)</source>
        <extracomment>A point&apos;s coordinates. Where the decimal separator is a comma, a semicolon parts them: (0,5; 1).</extracomment>
        <translation>(%1&#xa0;; %2)</translation>
    </message>
    <message>
        <source> (%1 of %2 goals missing)</source>
        <translation> (%1 objectifs sur %2 manquent)</translation>
    </message>
    <message>
        <source>%1 — by construction</source>
        <translation>%1 — par construction</translation>
    </message>
    <message>
        <source>%1 — always</source>
        <translation>%1 — toujours</translation>
    </message>
    <message>
        <source>%1 — only here</source>
        <translation>%1 — seulement ici</translation>
    </message>
    <message>
        <source>%1 and %2</source>
        <translation>%1 et %2</translation>
    </message>
    <message>
        <source>%1 lie at one place</source>
        <translation>%1 sont au même endroit</translation>
    </message>
    <message>
        <source>%1 lie on one line</source>
        <translation>%1 sont sur une même droite</translation>
    </message>
    <message>
        <source>%1 lie on one circle</source>
        <translation>%1 sont sur un même cercle</translation>
    </message>
    <message>
        <source>%1 lies on %2</source>
        <translation>%1 est sur %2</translation>
    </message>
    <message>
        <source>%1 pass through one point</source>
        <translation>%1 passent par un même point</translation>
    </message>
    <message>
        <source>%1 are parallel</source>
        <translation>%1 sont parallèles</translation>
    </message>
    <message>
        <source>%1 is perpendicular to %2</source>
        <translation>%1 est perpendiculaire à %2</translation>
    </message>
    <message>
        <source>%1 touches %2</source>
        <translation>%1 est tangent à %2</translation>
    </message>
    <message>
        <source>%1 have one centre</source>
        <translation>%1 ont le même centre</translation>
    </message>
    <message>
        <source>%1 have equal radii</source>
        <translation>%1 ont le même rayon</translation>
    </message>
    <message>
        <source>%1 is the midpoint of %2</source>
        <translation>%1 est le milieu de %2</translation>
    </message>
</context>
<context>
    <name>History</name>
    <message>
        <source>Give Point</source>
        <translation>Placer un point</translation>
    </message>
    <message>
        <source>Construct %1</source>
        <translation>Construire %1</translation>
    </message>
    <message>
        <source>Delete %1</source>
        <translation>Supprimer %1</translation>
    </message>
    <message>
        <source>Change</source>
        <translation>Modification</translation>
    </message>
    <message>
        <source>Hide %1</source>
        <translation>Masquer %1</translation>
    </message>
    <message>
        <source>Show %1</source>
        <translation>Afficher %1</translation>
    </message>
    <message>
        <source>Move %1</source>
        <translation>Déplacer %1</translation>
    </message>
</context>
<context>
    <name>Input</name>
    <message>
        <source>Column %1: %2</source>
        <translation>Colonne %1 : %2</translation>
    </message>
    <message>
        <source>Made %1: %2</source>
        <translation>Construit %1 : %2</translation>
    </message>
    <message>
        <source>The step cannot be made</source>
        <translation>L’étape ne peut pas être construite</translation>
    </message>
    <message>
        <source>Type a number for x and for y.</source>
        <translation>Tapez un nombre pour x et pour y.</translation>
    </message>
</context>
<context>
    <name>Manual</name>
    <message>
        <source>The manual is not installed.</source>
        <translation>Le manuel n&apos;est pas installé.</translation>
    </message>
</context>
<context>
    <name>Menu</name>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Fichier</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Édition</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;Affichage</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>Ai&amp;de</translation>
    </message>
    <message>
        <source>&amp;Tools</source>
        <translation>&amp;Outils</translation>
    </message>
</context>
<context>
    <name>Moves</name>
    <message>
        <source>1 move (%1 L, %2 C)</source>
        <extracomment>The moves of a construction (each step or tool use one): its lines (L) and circles (C).</extracomment>
        <translation>1 coup (%1 D, %2 C)</translation>
    </message>
    <message numerus="yes">
        <source>%n moves (%1 L, %2 C)</source>
        <translation>
            <numerusform>%n coup (%1 D, %2 C)</numerusform>
            <numerusform>%n coups (%1 D, %2 C)</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>Page</name>
    <message>
        <source>Tool</source>
        <translation>Outil</translation>
    </message>
    <message>
        <source>Prospective objects</source>
        <translation>Objets possibles</translation>
    </message>
    <message>
        <source>Zoom</source>
        <translation>Zoom</translation>
    </message>
    <message>
        <source>Open a construction or an exercise</source>
        <translation>Ouvrir une construction ou un exercice</translation>
    </message>
    <message>
        <source>Download the construction</source>
        <translation>Télécharger la construction</translation>
    </message>
    <message>
        <source>Share</source>
        <translation>Partager</translation>
    </message>
    <message>
        <source>Put the construction into the address and copy it</source>
        <translation>Mettre la construction dans l&apos;adresse et la copier</translation>
    </message>
    <message>
        <source>List the exercises that come with Tesmar</source>
        <translation>Lister les exercices fournis avec Tesmar</translation>
    </message>
    <message>
        <source>Undo (Ctrl+Z)</source>
        <translation>Annuler (Ctrl+Z)</translation>
    </message>
    <message>
        <source>Undo %1 (Ctrl+Z)</source>
        <translation>Annuler %1 (Ctrl+Z)</translation>
    </message>
    <message>
        <source>Redo (Ctrl+Y)</source>
        <translation>Rétablir (Ctrl+Y)</translation>
    </message>
    <message>
        <source>Redo %1 (Ctrl+Y)</source>
        <translation>Rétablir %1 (Ctrl+Y)</translation>
    </message>
    <message>
        <source>Choose objects, drag given points</source>
        <translation>Choisir des objets, faire glisser les points donnés</translation>
    </message>
    <message>
        <source>Give points</source>
        <translation>Placer des points</translation>
    </message>
    <message>
        <source>Grab and shift the drawing</source>
        <translation>Saisir et déplacer le dessin</translation>
    </message>
    <message>
        <source>Zoom: press to zoom in, Shift+press to zoom out, drag to shift</source>
        <translation>Zoom : appuyer agrandit, Maj+appuyer réduit, glisser déplace</translation>
    </message>
    <message>
        <source>Hidden</source>
        <translation>Masquées</translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation>Version %1</translation>
    </message>
    <message>
        <source>Constructions with straightedge and compass, in the browser.</source>
        <translation>Constructions à la règle et au compas, dans le navigateur.</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Langue</translation>
    </message>
    <message>
        <source>As the browser</source>
        <translation>Comme le navigateur</translation>
    </message>
    <message>
        <source>Kept work</source>
        <translation>Travail conservé</translation>
    </message>
    <message>
        <source>Restore</source>
        <translation>Restaurer</translation>
    </message>
    <message>
        <source>Discard</source>
        <translation>Abandonner</translation>
    </message>
    <message>
        <source>Unsaved work from %1 is kept in this browser.</source>
        <translation>Un travail non enregistré du %1 est conservé dans ce navigateur.</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>Steps shown</source>
        <translation>Étapes affichées</translation>
    </message>
    <message>
        <source>Milliseconds from one step to the next in playback</source>
        <translation>Millisecondes d&apos;une étape à la suivante pendant la lecture</translation>
    </message>
    <message>
        <source>At or under par</source>
        <translation>Au par ou en dessous</translation>
    </message>
    <message>
        <source>At or under par in moves</source>
        <translation>Au par en coups ou en dessous</translation>
    </message>
    <message>
        <source>Show Step</source>
        <translation>Afficher l&apos;étape</translation>
    </message>
    <message>
        <source>Constructed Objects (%1 L, %2 C)</source>
        <translation>Objets construits (%1 D, %2 C)</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Export a picture</source>
        <translation>Exporter une image</translation>
    </message>
    <message>
        <source>Drop a .tsm or .tsme file to open it</source>
        <translation>Déposez un fichier .tsm ou .tsme pour l&apos;ouvrir</translation>
    </message>
    <message>
        <source>Loading…</source>
        <translation>Chargement…</translation>
    </message>
    <message>
        <source>Nothing lies under the cursor.</source>
        <translation>Rien ne se trouve sous le curseur.</translation>
    </message>
    <message>
        <source>No further hint: nothing is lacking.</source>
        <translation>Pas d&apos;autre indice : il ne manque rien.</translation>
    </message>
    <message>
        <source>The list of exercises cannot be read.</source>
        <translation>La liste des exercices ne peut pas être lue.</translation>
    </message>
    <message>
        <source>Cannot read the exercise %1.</source>
        <translation>Impossible de lire l&apos;exercice %1.</translation>
    </message>
    <message>
        <source>Exported %1.</source>
        <translation>%1 exporté.</translation>
    </message>
    <message>
        <source>Saved as %1.</source>
        <translation>Enregistré sous %1.</translation>
    </message>
    <message>
        <source>The link would be %1 MB long, and browsers open links of up to 2 MB. Save the construction as a file to pass it on instead?</source>
        <translation>Le lien ferait %1 Mo, et les navigateurs ouvrent des liens de 2 Mo au plus. Enregistrer plutôt la construction dans un fichier pour la transmettre ?</translation>
    </message>
    <message>
        <source>No link: it would be %1 MB long, more than browsers open (2 MB).</source>
        <translation>Pas de lien : il ferait %1 Mo, plus que les navigateurs n&apos;ouvrent (2 Mo).</translation>
    </message>
    <message>
        <source>The link to this construction is in the address bar and copied.</source>
        <translation>Le lien vers cette construction est dans la barre d&apos;adresse et copié.</translation>
    </message>
    <message>
        <source>The link to this construction is in the address bar.</source>
        <translation>Le lien vers cette construction est dans la barre d&apos;adresse.</translation>
    </message>
    <message>
        <source>The link holds no construction: it has no steps.</source>
        <translation>Le lien ne contient aucune construction : il n&apos;a aucune étape.</translation>
    </message>
    <message>
        <source>The kept work cannot be read.</source>
        <translation>Le travail conservé ne peut pas être lu.</translation>
    </message>
    <message>
        <source>The kept work is back.</source>
        <translation>Le travail conservé est de retour.</translation>
    </message>
    <message>
        <source>The link is damaged: it is not in the form Share makes.</source>
        <translation>Le lien est endommagé : il n&apos;a pas la forme que produit Partager.</translation>
    </message>
    <message>
        <source>The link is empty: it holds no construction.</source>
        <translation>Le lien est vide : il ne contient aucune construction.</translation>
    </message>
    <message>
        <source>The construction in the link is too large.</source>
        <translation>La construction du lien est trop grande.</translation>
    </message>
    <message>
        <source>The link is damaged: its construction cannot be unpacked.</source>
        <translation>Le lien est endommagé : sa construction ne peut pas être décompressée.</translation>
    </message>
    <message>
        <source>Ctrl</source>
        <translation>Ctrl</translation>
    </message>
    <message>
        <source>Shift</source>
        <translation>Maj</translation>
    </message>
    <message>
        <source>Space</source>
        <translation>Espace</translation>
    </message>
    <message>
        <source>Enter</source>
        <translation>Entrée</translation>
    </message>
    <message>
        <source>Esc</source>
        <translation>Échap</translation>
    </message>
    <message>
        <source>Del</source>
        <translation>Suppr</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Réglages</translation>
    </message>
    <message>
        <source>Export…</source>
        <translation>Exporter…</translation>
    </message>
    <message>
        <source>About…</source>
        <translation>À propos…</translation>
    </message>
    <message>
        <source>Panels</source>
        <translation>Panneaux</translation>
    </message>
    <message>
        <source>Completions</source>
        <translation>Complétions</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Save a picture of the drawing (PNG, SVG, PDF or TikZ)</source>
        <translation>Enregistrer une image du dessin (PNG, SVG, PDF ou TikZ)</translation>
    </message>
    <message>
        <source>Type:</source>
        <translation>Type :</translation>
    </message>
    <message>
        <source>Width (pixels):</source>
        <translation>Largeur (pixels) :</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Exporter</translation>
    </message>
    <message>
        <source>The PDF is made by printing: choose “Save as PDF” as the printer.</source>
        <translation>Le PDF se fait en imprimant : choisissez « Enregistrer au format PDF » comme imprimante.</translation>
    </message>
    <message>
        <source>Cannot draw the picture.</source>
        <translation>Impossible de dessiner l&apos;image.</translation>
    </message>
    <message>
        <source>Copied the step list.</source>
        <translation>La liste des étapes a été copiée.</translation>
    </message>
    <message>
        <source>The browser did not let the page copy.</source>
        <translation>Le navigateur n’a pas permis de copier.</translation>
    </message>
    <message>
        <source>Use a compound tool: choose its inputs one after another</source>
        <translation>Utiliser un outil composé : choisir ses entrées l’une après l’autre</translation>
    </message>
    <message>
        <source>Tool use</source>
        <translation>Utilisation d’outil</translation>
    </message>
    <message>
        <source>Stop using the tool</source>
        <translation>Arrêter d’utiliser l’outil</translation>
    </message>
</context>
<context>
    <name>Relations</name>
    <message numerus="yes">
        <source>%n visible steps are too many to look for relations among (at most %1): hide some to see what holds.</source>
        <translation>
            <numerusform>%n étape visible est trop pour y chercher des relations (au plus %1) : masquez-en pour voir ce qui est vrai.</numerusform>
            <numerusform>%n étapes visibles sont trop nombreuses pour y chercher des relations (au plus %1) : masquez-en quelques-unes pour voir ce qui est vrai.</numerusform>
        </translation>
    </message>
    <message>
        <source>Nothing holds here beyond what the steps are made to do.</source>
        <translation>Rien n&apos;est vrai ici au-delà de ce que les étapes sont faites pour donner.</translation>
    </message>
    <message numerus="yes">
        <source>%n visible points are too many to look for relations among (at most %1): hide some to see what holds.</source>
        <translation>
            <numerusform>%n point visible est trop pour y chercher des relations (au plus %1) : masquez-en pour voir ce qui est vrai.</numerusform>
            <numerusform>%n points visibles sont trop nombreux pour y chercher des relations (au plus %1) : masquez-en quelques-uns pour voir ce qui est vrai.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n more relations hold and are not listed.</source>
        <translation>
            <numerusform>%n autre relation est vraie et n&apos;est pas listée.</numerusform>
            <numerusform>%n autres relations sont vraies et ne sont pas listées.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>Scene</name>
    <message>
        <source>Prospective objects are shown for the last %1 of %2 points only.</source>
        <translation>Les objets possibles ne sont affichés que pour les %1 derniers des %2 points.</translation>
    </message>
    <message>
        <source>Prospective objects are shown for the last %1 of %2 lines and circles only.</source>
        <translation>Les objets possibles ne sont affichés que pour les %1 derniers des %2 droites et cercles.</translation>
    </message>
</context>
<context>
    <name>Session</name>
    <message>
        <source>Not while playback leaves steps out: go to the last step.</source>
        <translation>Impossible tant que la lecture omet des étapes&#xa0;: allez à la dernière étape.</translation>
    </message>
    <message>
        <source>its radius would be beyond the largest number</source>
        <translation>son rayon dépasserait le plus grand nombre</translation>
    </message>
    <message>
        <source>its two points would coincide</source>
        <translation>ses deux points seraient confondus</translation>
    </message>
    <message>
        <source>its two lines would be parallel</source>
        <translation>ses deux droites seraient parallèles</translation>
    </message>
    <message>
        <source>its two curves would not meet</source>
        <translation>ses deux courbes ne se couperaient pas</translation>
    </message>
    <message>
        <source>it would lie beyond the largest number</source>
        <translation>elle dépasserait le plus grand nombre</translation>
    </message>
    <message>
        <source>it could not be made</source>
        <translation>elle ne pourrait pas être construite</translation>
    </message>
    <message>
        <source>The point cannot go further there.</source>
        <translation>Le point ne peut pas aller plus loin ici.</translation>
    </message>
    <message>
        <source>Stopped: step %1, %2, could not be made further on (%3).</source>
        <translation>Arrêté&#xa0;: l&apos;étape %1, %2, ne pourrait plus être construite au-delà (%3).</translation>
    </message>
    <message>
        <source>The point cannot be placed there.</source>
        <translation>Le point ne peut pas être placé à cet endroit.</translation>
    </message>
    <message>
        <source>Not there: step %1, %2, could not be made (%3).</source>
        <translation>Pas à cet endroit&#xa0;: l&apos;étape %1, %2, ne pourrait pas être construite (%3).</translation>
    </message>
    <message>
        <source>%1 is not one of this exercise&apos;s tools.</source>
        <translation>%1 ne fait pas partie des outils de cet exercice.</translation>
    </message>
    <message>
        <source>%1: a tool has that name</source>
        <translation>%1 : un outil porte déjà ce nom</translation>
    </message>
</context>
<context>
    <name>ShellReport</name>
    <message>
        <source>the file cannot be written</source>
        <translation>le fichier ne peut pas être écrit</translation>
    </message>
    <message>
        <source>the file is not in the settings format</source>
        <translation>le fichier n’est pas au format des réglages</translation>
    </message>
    <message>
        <source>Progress could not be saved: %1: %2</source>
        <translation>La progression n’a pas pu être enregistrée : %1 : %2</translation>
    </message>
</context>
<context>
    <name>SkippedRecords</name>
    <message>
        <source>%1 of the %2 records of %3 could not be made and were left out (records %4).</source>
        <translation>%1 des %2 enregistrements de %3 n&apos;ont pas pu être construits et ont été omis (enregistrements %4).</translation>
    </message>
    <message>
        <source>%1 of the %2 records of %3 could not be made and were left out (records %4, … and %5 more).</source>
        <translation>%1 des %2 enregistrements de %3 n&apos;ont pas pu être construits et ont été omis (enregistrements %4, … et %5 autres).</translation>
    </message>
</context>
<context>
    <name>StatusBar</name>
    <message>
        <source>Ready</source>
        <translation>Prêt</translation>
    </message>
</context>
<context>
    <name>ToolFolder</name>
    <message>
        <source>Give the tool a name.</source>
        <translation>Donnez un nom à l&apos;outil.</translation>
    </message>
    <message>
        <source>A name is a letter followed by letters and digits, at most %1 of them.</source>
        <extracomment>%1 is the longest a tool&apos;s name may be, in letters.</extracomment>
        <translation>Un nom est une lettre suivie de lettres et de chiffres, %1 au plus.</translation>
    </message>
    <message>
        <source>%1 is the name of an elementary step.</source>
        <translation>%1 est le nom d&apos;une étape élémentaire.</translation>
    </message>
    <message>
        <source>A tool named %1 exists already.</source>
        <translation>Un outil nommé %1 existe déjà.</translation>
    </message>
    <message>
        <source>The tool folder %1 cannot be made.</source>
        <translation>Le dossier d&apos;outils %1 ne peut pas être créé.</translation>
    </message>
    <message>
        <source>The tool folder has a file %1 already.</source>
        <translation>Le dossier d&apos;outils contient déjà un fichier %1.</translation>
    </message>
    <message>
        <source>%1 in the tool folder is a link; no tool is written through it.</source>
        <translation>%1 dans le dossier d&apos;outils est un lien&#xa0;; aucun outil n&apos;est écrit à travers lui.</translation>
    </message>
</context>
<context>
    <name>ToolTexts</name>
    <message>
        <source>Midpoint</source>
        <translation>Milieu</translation>
    </message>
    <message>
        <source>The point halfway between two points.</source>
        <translation>Le point à mi-chemin entre deux points.</translation>
    </message>
    <message>
        <source>Perpendicular bisector</source>
        <translation>Médiatrice</translation>
    </message>
    <message>
        <source>The line of the points as far from A as from B.</source>
        <translation>La droite des points aussi loin de A que de B.</translation>
    </message>
    <message>
        <source>Perpendicular</source>
        <translation>Perpendiculaire</translation>
    </message>
    <message>
        <source>The perpendicular from a point to a line it is not on.</source>
        <translation>La perpendiculaire menée d&apos;un point à une droite qui ne le contient pas.</translation>
    </message>
    <message>
        <source>Perpendicular at a point</source>
        <translation>Perpendiculaire en un point</translation>
    </message>
    <message>
        <source>The perpendicular to a line at a point on it. It also serves at the line&apos;s own points.</source>
        <translation>La perpendiculaire à une droite en l&apos;un de ses points. Elle sert aussi aux deux points qui définissent la droite.</translation>
    </message>
    <message>
        <source>Parallel</source>
        <translation>Parallèle</translation>
    </message>
    <message>
        <source>The parallel to a line through a point not on it: a rhombus on the line&apos;s first point.</source>
        <translation>La parallèle à une droite passant par un point extérieur&#xa0;: un losange sur le premier point de la droite.</translation>
    </message>
    <message>
        <source>Angle bisector</source>
        <translation>Bissectrice</translation>
    </message>
    <message>
        <source>The line halving the angle ABC at B.</source>
        <translation>La droite qui partage l&apos;angle ABC en deux en B.</translation>
    </message>
    <message>
        <source>Reflect</source>
        <translation>Symétrique</translation>
    </message>
    <message>
        <source>The mirror image of a point in a line.</source>
        <translation>Le symétrique d&apos;un point par rapport à une droite.</translation>
    </message>
    <message>
        <source>Compass</source>
        <translation>Compas</translation>
    </message>
    <message>
        <source>The circle about C with the radius AB, as a compass that keeps its opening would draw it: B mirrored in the line that takes A to C.</source>
        <translation>Le cercle de centre C et de rayon AB, tel que le tracerait un compas qui garde son ouverture&#xa0;: B réfléchi par rapport à la droite qui envoie A sur C.</translation>
    </message>
    <message>
        <source>Circle through three points</source>
        <translation>Cercle par trois points</translation>
    </message>
    <message>
        <source>The circle through three points: about the crossing of two perpendicular bisectors.</source>
        <translation>Le cercle passant par trois points&#xa0;: centré au point de rencontre de deux médiatrices.</translation>
    </message>
</context>
<context>
    <name>ToolUse</name>
    <message>
        <source>%1: choose a line</source>
        <translation>%1 : choisissez une droite</translation>
    </message>
    <message>
        <source>%1: choose a circle</source>
        <translation>%1 : choisissez un cercle</translation>
    </message>
    <message>
        <source>%1: choose a point</source>
        <translation>%1 : choisissez un point</translation>
    </message>
    <message>
        <source>%1: choose the first point</source>
        <translation>%1 : choisissez le premier point</translation>
    </message>
    <message>
        <source>%1: choose the second point</source>
        <translation>%1 : choisissez le deuxième point</translation>
    </message>
    <message>
        <source>%1: choose the third point</source>
        <translation>%1 : choisissez le troisième point</translation>
    </message>
    <message>
        <source>%1: choose point %2</source>
        <translation>%1 : choisissez le point %2</translation>
    </message>
    <message>
        <source>a line</source>
        <translation>une droite</translation>
    </message>
    <message>
        <source>a circle</source>
        <translation>un cercle</translation>
    </message>
    <message>
        <source>a point</source>
        <translation>un point</translation>
    </message>
    <message>
        <source>%1 needs %2 here, not %3</source>
        <translation>%1 demande ici %2, pas %3</translation>
    </message>
    <message>
        <source>%1 cannot be made from these inputs</source>
        <translation>%1 ne peut pas être construit à partir de ces entrées</translation>
    </message>
    <message>
        <source>%1: click or press Enter to construct it, Esc to cancel</source>
        <translation>%1 : cliquez ou appuyez sur Entrée pour construire, Échap pour annuler</translation>
    </message>
</context>
</TS>
