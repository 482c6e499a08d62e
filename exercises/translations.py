"""The pack's texts in German and French, by exercise: title, statement and
hints, in the order of the English ones, and the goals' names where the
statement tells several goals apart. make_pack.py writes them into each
exercise's "translations"."""

TEXTS = {
    "01-double": {
        "de": ("Strecke verdoppeln",
               "Konstruieren Sie den Punkt auf dem Strahl von A durch B, der doppelt so weit von A entfernt ist wie B.",
               ["Ein Kreis um B durch A schneidet die Gerade AB ein zweites Mal im gesuchten Punkt."]),
        "fr": ("Doubler un segment",
               "Construire le point de la demi-droite issue de A passant par B qui est deux fois plus loin de A que B.",
               ["Le cercle de centre B passant par A recoupe la droite AB au point cherché."]),
    },
    "02-reflect-point": {
        "de": ("Punkt an einer Geraden spiegeln", "Konstruieren Sie das Spiegelbild von C an der Geraden AB.",
               ["Jeder Kreis um einen Punkt der Spiegelachse durch C geht auch durch das Bild."]),
        "fr": ("Symétrique d'un point", "Construire le symétrique de C par rapport à la droite AB.",
               ["Tout cercle centré sur l'axe et passant par C passe aussi par l'image."]),
    },
    "03-equilateral": {
        "de": ("Gleichseitiges Dreieck",
               "Konstruieren Sie das gleichseitige Dreieck über AB, oberhalb davon: seine beiden anderen Seiten.",
               ["Die dritte Ecke ist so weit von A entfernt wie B und so weit von B wie A."]),
        "fr": ("Triangle équilatéral",
               "Construire le triangle équilatéral de côté AB situé au-dessus : ses deux autres côtés.",
               ["Le troisième sommet est aussi loin de A que B, et aussi loin de B que A."]),
    },
    "04-perpendicular-bisector": {
        "de": ("Mittelsenkrechte", "Konstruieren Sie die Mittelsenkrechte von AB.",
               ["Die Punkte, die von A und B gleich weit entfernt sind, bilden die Mittelsenkrechte."]),
        "fr": ("Médiatrice", "Construire la médiatrice de AB.",
               ["Les points équidistants de A et de B forment la médiatrice."]),
    },
    "05-midpoint": {
        "de": ("Mittelpunkt", "Konstruieren Sie den Mittelpunkt der Strecke AB.",
               ["Die Mittelsenkrechte von AB geht durch den Mittelpunkt."]),
        "fr": ("Milieu", "Construire le milieu du segment AB.", ["La médiatrice de AB passe par le milieu."]),
    },
    "06-perpendicular-from-point": {
        "de": ("Lot von einem Punkt", "Konstruieren Sie die Gerade durch C, die auf der Geraden AB senkrecht steht.",
               ["Spiegeln Sie C an AB."]),
        "fr": ("Perpendiculaire issue d'un point",
               "Construire la droite passant par C perpendiculaire à la droite AB.",
               ["Construire le symétrique de C par rapport à AB."]),
    },
    "07-perpendicular-at-point": {
        "de": ("Senkrechte in einem Punkt der Geraden",
               "Konstruieren Sie die Gerade durch A, die auf der Geraden AB senkrecht steht.",
               ["Suchen Sie einen zweiten Punkt auf der Geraden, der so weit von A entfernt ist wie B."]),
        "fr": ("Perpendiculaire en un point d'une droite",
               "Construire la droite passant par A perpendiculaire à la droite AB.",
               ["Trouver un second point de la droite aussi loin de A que B."]),
    },
    "08-angle-bisector": {
        "de": ("Winkelhalbierende", "Konstruieren Sie die Halbierende des Winkels BAC.",
               ["Markieren Sie auf AC einen Punkt, der so weit von A entfernt ist wie B; die Winkelhalbierende ist dann "
                "eine Symmetrieachse."]),
        "fr": ("Bissectrice", "Construire la bissectrice de l'angle BAC.",
               ["Marquer sur AC un point aussi loin de A que B ; la bissectrice est alors un axe de symétrie."]),
    },
    "09-parallel": {
        "de": ("Parallele durch einen Punkt", "Konstruieren Sie die Gerade durch C, die zur Geraden AB parallel ist.",
               ["Gegenüberliegende Seiten einer Raute sind parallel."]),
        "fr": ("Parallèle passant par un point", "Construire la droite passant par C parallèle à la droite AB.",
               ["Les côtés opposés d'un losange sont parallèles."]),
    },
    "10-copy-length": {
        "de": ("Strecke übertragen (Euklid I.2)", "Konstruieren Sie den Kreis um C, dessen Radius die Länge AB ist.",
               ["Spiegeln Sie B an der Mittelsenkrechten von AC: Das Bild ist so weit von C entfernt wie B von A."]),
        "fr": ("Reporter une longueur (Euclide I.2)",
               "Construire le cercle de centre C dont le rayon est la longueur AB.",
               ["Construire le symétrique de B par rapport à la médiatrice de AC : il est aussi loin de C que B "
                "l'est de A."]),
    },
    "11-angle-30": {
        "de": ("Winkel von 30°",
               "Konstruieren Sie die Gerade durch A, die mit dem Strahl AB einen Winkel von 30° bildet und rechts von A "
               "über AB ansteigt.",
               ["Das Dreiecksgitter hat Ecken, deren Geraden von A aus um 30° geneigt sind."]),
        "fr": ("Angle de 30°",
               "Construire la droite passant par A qui fait un angle de 30° avec la demi-droite AB et qui monte "
               "au-dessus de AB à droite de A.",
               ["Le pavage par triangles équilatéraux a des sommets dont les droites issues de A sont inclinées "
                "de 30°."]),
    },
    "12-tangent-at-point": {
        "de": ("Tangente in einem Kreispunkt", "Konstruieren Sie die Tangente in B an den Kreis um A durch B.",
               ["Die Tangente steht senkrecht auf dem Radius AB."]),
        "fr": ("Tangente en un point d'un cercle",
               "Construire la tangente en B au cercle de centre A passant par B.",
               ["La tangente est perpendiculaire au rayon AB."]),
    },
    "13-triangle-in-circle": {
        "de": ("Gleichseitiges Dreieck im Kreis",
               "Der Kreis um A durch B ist gezeichnet. Konstruieren Sie die beiden anderen Ecken des ihm "
               "einbeschriebenen gleichseitigen Dreiecks mit einer Ecke in B.",
               ["Die beiden anderen Ecken liegen einen Radius von dem Kreispunkt gegenüber B entfernt."]),
        "fr": ("Triangle équilatéral inscrit",
               "Le cercle de centre A passant par B est tracé. Construire les deux autres sommets du triangle "
               "équilatéral inscrit dans ce cercle qui a un sommet en B.",
               ["Les deux autres sommets sont à un rayon du point du cercle diamétralement opposé à B."]),
    },
    "14-hexagon": {
        "de": ("Regelmäßiges Sechseck",
               "Ein regelmäßiges Sechseck hat seinen Mittelpunkt in A und eine Ecke in B. Konstruieren Sie seine fünf "
               "anderen Ecken.",
               ["Die Seite eines regelmäßigen Sechsecks ist so lang wie der Radius seines Umkreises."]),
        "fr": ("Hexagone régulier",
               "Un hexagone régulier a pour centre A et un sommet en B. Construire ses cinq autres sommets.",
               ["Le côté d'un hexagone régulier est égal au rayon de son cercle circonscrit."]),
    },
    "15-square-in-circle": {
        "de": ("Quadrat im Kreis",
               "Der Kreis um A durch B ist gezeichnet. Konstruieren Sie die drei anderen Ecken des ihm einbeschriebenen "
               "Quadrats mit einer Ecke in B.",
               ["Die Diagonalen eines Quadrats sind aufeinander senkrechte Durchmesser."]),
        "fr": ("Carré inscrit",
               "Le cercle de centre A passant par B est tracé. Construire les trois autres sommets du carré inscrit "
               "dans ce cercle qui a un sommet en B.",
               ["Les diagonales d'un carré sont des diamètres perpendiculaires."]),
    },
    "16-square": {
        "de": ("Quadrat über einer Strecke",
               "Konstruieren Sie die beiden anderen Ecken des Quadrats mit der Seite AB, das oberhalb von AB liegt.",
               ["Thales: Ein Winkel im Halbkreis ist ein rechter."]),
        "fr": ("Carré sur un segment",
               "Construire les deux autres sommets du carré de côté AB situé au-dessus de AB.",
               ["Thalès : un angle inscrit dans un demi-cercle est droit."]),
    },
    "17-square-on-diagonal": {
        "de": ("Quadrat aus seiner Diagonale",
               "A und B sind gegenüberliegende Ecken eines Quadrats. Konstruieren Sie seine beiden anderen Ecken.",
               ["Die andere Diagonale ist so lang wie AB und schneidet sie in ihrem Mittelpunkt rechtwinklig."]),
        "fr": ("Carré à partir de sa diagonale",
               "A et B sont deux sommets opposés d'un carré. Construire ses deux autres sommets.",
               ["L'autre diagonale a la même longueur que AB et la coupe perpendiculairement en son milieu."]),
    },
    "18-circumcircle": {
        "de": ("Umkreis", "Konstruieren Sie den Kreis durch A, B und C.",
               ["Sein Mittelpunkt ist von A und B gleich weit entfernt, und ebenso von A und C."]),
        "fr": ("Cercle circonscrit", "Construire le cercle passant par A, B et C.",
               ["Son centre est équidistant de A et de B, et de A et de C."]),
    },
    "19-centre-of-circle": {
        "de": ("Mittelpunkt eines Kreises",
               "A, B und C liegen auf einem Kreis, der nicht gezeichnet ist. Konstruieren Sie seinen Mittelpunkt.",
               ["Die Mittelsenkrechten der Sehnen gehen durch den Mittelpunkt."]),
        "fr": ("Centre d'un cercle", "A, B et C sont sur un cercle qui n'est pas tracé. Construire son centre.",
               ["Les médiatrices des cordes passent par le centre."]),
    },
    "20-tangents": {
        "de": ("Tangenten von einem Punkt", "Konstruieren Sie die beiden Tangenten von C an den Kreis um A durch B.",
               ["Von den Berührpunkten aus erscheint AC unter einem rechten Winkel: Sie liegen auf dem Kreis mit "
                "dem Durchmesser AC."]),
        "fr": ("Tangentes issues d'un point",
               "Construire les deux tangentes issues de C au cercle de centre A passant par B.",
               ["Des points de contact, on voit AC sous un angle droit : ils sont sur le cercle de diamètre AC."]),
    },
    "21-sqrt3": {
        "de": ("Wurzel aus 3",
               "Konstruieren Sie den Punkt auf dem Strahl von A durch B, dessen Abstand von A √3·AB beträgt.",
               ["Gleichseitige Dreiecke pflastern die Ebene; suchen Sie eine Ecke des Gitters im Abstand √3 von A."]),
        "fr": ("Racine de 3",
               "Construire le point de la demi-droite issue de A passant par B dont la distance à A vaut √3·AB.",
               ["Des triangles équilatéraux pavent le plan ; trouver un sommet du pavage à la distance √3 de A."]),
    },
    "22-sqrt2": {
        "de": ("Wurzel aus 2",
               "Konstruieren Sie den Punkt auf dem Strahl von A durch B, jenseits von B, dessen Abstand von B √2·AB "
               "beträgt.",
               ["Die Diagonale eines Quadrats mit der Seite AB ist √2·AB lang."]),
        "fr": ("Racine de 2",
               "Construire le point de la demi-droite issue de A passant par B, au-delà de B, dont la distance à B "
               "vaut √2·AB.",
               ["La diagonale d'un carré de côté AB mesure √2·AB."]),
    },
    "23-trisect": {
        "de": ("Strecke dritteln", "Konstruieren Sie die beiden Punkte, die AB in drei gleiche Teile teilen.",
               ["Geraden von einer Ecke des Dreiecksgitters schneiden AB in seinen Dritteln."]),
        "fr": ("Partager un segment en trois",
               "Construire les deux points qui partagent AB en trois parties égales.",
               ["Des droites issues d'un sommet du pavage par triangles coupent AB en ses tiers."]),
    },
    "24-golden-section": {
        "de": ("Goldener Schnitt",
               "Konstruieren Sie den Punkt der Strecke AB, der sie im Goldenen Schnitt teilt, mit dem längeren Teil bei "
               "A: AB verhält sich zum längeren Teil wie dieser zum kürzeren.",
               ["Der längere Teil ist (√5 − 1)/2 von AB."]),
        "fr": ("Section dorée",
               "Construire le point du segment AB qui le partage selon la section dorée, la plus grande partie du "
               "côté de A : AB est à la plus grande partie ce que celle-ci est à la plus petite.",
               ["La plus grande partie vaut (√5 − 1)/2 de AB."]),
    },
    "25-orthocentre": {
        "de": ("Höhenschnittpunkt", "Konstruieren Sie den Punkt, in dem sich die Höhen des Dreiecks ABC schneiden. Gegeben sind nur die "
               "Ecken, die Seiten als Strecken: keine ihrer Geraden ist gezogen.",
               ["Eine Höhe verbindet eine Ecke mit ihrem Spiegelbild an der gegenüberliegenden Seite."]),
        "fr": ("Orthocentre", "Construire le point de concours des hauteurs du triangle ABC. Seuls les sommets sont donnés, "
               "les côtés comme segments : aucune de leurs droites n'est tracée.",
               ["Une hauteur joint un sommet à son symétrique par rapport au côté opposé."]),
    },
    "26-centroid": {
        "de": ("Schwerpunkt",
               "Konstruieren Sie den Punkt, in dem sich die Seitenhalbierenden des Dreiecks ABC schneiden. Die "
               "Geraden AB und BC sind gezogen, CA nur als Strecke.",
               ["Eine Seitenhalbierende verbindet eine Ecke mit dem Mittelpunkt der gegenüberliegenden Seite."]),
        "fr": ("Centre de gravité", "Construire le point de concours des médianes du triangle ABC. Les droites AB "
               "et BC sont tracées, CA seulement comme segment.",
               ["Une médiane joint un sommet au milieu du côté opposé."]),
    },
    "27-incircle": {
        "de": ("Inkreis", "Konstruieren Sie den Kreis im Inneren des Dreiecks ABC, der seine drei Seiten berührt. "
               "Die Geraden aller drei Seiten sind gezogen.",
               ["Sein Mittelpunkt liegt auf den Winkelhalbierenden; sein Radius ist der Abstand zu einer Seite."]),
        "fr": ("Cercle inscrit", "Construire le cercle intérieur au triangle ABC qui est tangent à ses trois côtés. "
               "Les droites des trois côtés sont tracées.",
               ["Son centre est sur les bissectrices des angles ; son rayon est la distance à un côté."]),
    },
    "28-pentagon": {
        "de": ("Regelmäßiges Fünfeck",
               "Ein regelmäßiges Fünfeck hat seinen Mittelpunkt in A und eine Ecke in B. Konstruieren Sie seine vier "
               "anderen Ecken.",
               ["Die Seite des einbeschriebenen regelmäßigen Zehnecks ist (√5 − 1)/2 des Radius; die Ecken des "
                "Fünfecks neben B liegen über und unter ihrem Mittelpunkt."]),
        "fr": ("Pentagone régulier",
               "Un pentagone régulier a pour centre A et un sommet en B. Construire ses quatre autres sommets.",
               ["Le côté du décagone régulier inscrit vaut (√5 − 1)/2 du rayon ; les sommets du pentagone voisins "
                "de B sont au-dessus et au-dessous de son milieu."]),
    },
    "29-perpendicular-anywhere": {
        "de": ("Senkrechte in einem beliebigen Punkt",
               "C ist ein beliebiger Punkt der Geraden AB: Er kann überall auf ihr liegen. Konstruieren Sie die "
               "Gerade durch C, die auf AB senkrecht steht.",
               ["Ein Kreis um C schneidet die Gerade zweimal, auf beiden Seiten gleich weit von C."]),
        "fr": ("Perpendiculaire en un point quelconque",
               "C est un point quelconque de la droite AB : il peut se trouver n'importe où sur elle. Construire la "
               "droite passant par C perpendiculaire à AB.",
               ["Un cercle de centre C coupe la droite deux fois, à la même distance de C de part et d'autre."]),
    },
    "30-perpendicular-own-point": {
        "de": ("Lot mit eigenen Punkten",
               "Konstruieren Sie die Gerade durch C, die auf der Geraden AB senkrecht steht. Sie dürfen eigene "
               "Punkte auf AB nehmen (ein Doppelklick mit dem Kreuz auf die Gerade): Die Prüfung verschiebt sie "
               "entlang der Geraden, also muss die Konstruktion gelingen, wo auch immer sie liegen.",
               ["Ein Kreis um C durch einen Punkt der Geraden schneidet die Gerade ein zweites Mal."]),
        "fr": ("Perpendiculaire avec vos propres points",
               "Construire la droite passant par C perpendiculaire à la droite AB. Vous pouvez prendre vos propres "
               "points sur AB (un double clic avec la croix sur la droite) : la vérification les fait glisser le "
               "long de la droite, la construction doit donc réussir où qu'ils soient.",
               ["Un cercle de centre C passant par un point de la droite recoupe la droite une seconde fois."]),
    },
}

# In the order of the goals, as the English names in make_pack.py.
GOAL_NAMES = {
    "03-equilateral": {
        "de": ["die Dreiecksseite an A", "die Dreiecksseite an B"],
        "fr": ["le côté du triangle en A", "le côté du triangle en B"],
    },
    "13-triangle-in-circle": {
        "de": ["die obere Ecke des Dreiecks", "die untere Ecke des Dreiecks"],
        "fr": ["le sommet supérieur du triangle", "le sommet inférieur du triangle"],
    },
    "14-hexagon": {
        "de": ["die obere rechte Ecke des Sechsecks", "die obere linke Ecke des Sechsecks", "die B gegenüberliegende Ecke",
               "die untere linke Ecke des Sechsecks", "die untere rechte Ecke des Sechsecks"],
        "fr": ["le sommet supérieur droit de l'hexagone", "le sommet supérieur gauche de l'hexagone",
               "le sommet opposé à B", "le sommet inférieur gauche de l'hexagone",
               "le sommet inférieur droit de l'hexagone"],
    },
    "15-square-in-circle": {
        "de": ["die B gegenüberliegende Ecke", "die obere Ecke des Quadrats", "die untere Ecke des Quadrats"],
        "fr": ["le sommet opposé à B", "le sommet supérieur du carré", "le sommet inférieur du carré"],
    },
    "16-square": {
        "de": ["die obere rechte Ecke des Quadrats", "die obere linke Ecke des Quadrats"],
        "fr": ["le sommet supérieur droit du carré", "le sommet supérieur gauche du carré"],
    },
    "17-square-on-diagonal": {
        "de": ["die Ecke oberhalb von AB", "die Ecke unterhalb von AB"],
        "fr": ["le sommet au-dessus de AB", "le sommet au-dessous de AB"],
    },
    "20-tangents": {
        "de": ["die Tangente, die den Kreis unterhalb von AC berührt",
               "die Tangente, die den Kreis oberhalb von AC berührt"],
        "fr": ["la tangente qui touche le cercle au-dessous de AC", "la tangente qui touche le cercle au-dessus de AC"],
    },
    "23-trisect": {
        "de": ["der Teilungspunkt näher bei A", "der Teilungspunkt näher bei B"],
        "fr": ["le point de partage le plus proche de A", "le point de partage le plus proche de B"],
    },
    "28-pentagon": {
        "de": ["die obere Ecke neben B", "die obere Ecke fern von B", "die untere Ecke fern von B",
               "die untere Ecke neben B"],
        "fr": ["le sommet supérieur voisin de B", "le sommet supérieur éloigné de B", "le sommet inférieur éloigné de B",
               "le sommet inférieur voisin de B"],
    },
}
