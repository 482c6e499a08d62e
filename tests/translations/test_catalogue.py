"""The page's catalogue made from a translation source: every context, plain
and plural messages, the language's plural rule, and nothing for a message
left unfinished or gone from the code.
  python3 tests/translations/test_catalogue.py ROOT"""
import json
import pathlib
import subprocess
import sys
import tempfile
import unittest

ROOT = pathlib.Path(sys.argv.pop(1) if len(sys.argv) > 1 else pathlib.Path(__file__).resolve().parents[2])
TOOL = ROOT / "tools" / "ts-catalogue.py"

FRENCH = """<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>Moves</name>
    <message>
        <source>1 move (%1 L, %2 C)</source>
        <extracomment>A note for translators.</extracomment>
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
    <name>CMainFrame</name>
    <message>
        <source>&amp;Open &lt;file&gt;</source>
        <translation>&amp;Ouvrir &lt;fichier&gt;&#xa0;!</translation>
    </message>
    <message>
        <source>Not yet</source>
        <translation type="unfinished">Pas encore</translation>
    </message>
    <message>
        <source>Gone</source>
        <translation type="vanished">Parti</translation>
    </message>
    <message>
        <source>Empty</source>
        <translation></translation>
    </message>
    <message numerus="yes">
        <source>%n half done</source>
        <translation>
            <numerusform>%n fait</numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
</context>
</TS>
"""


def run(ts_text):
    with tempfile.TemporaryDirectory() as folder:
        source = pathlib.Path(folder) / "tesmar_xx.ts"
        source.write_text(ts_text, encoding="utf-8")
        target = pathlib.Path(folder) / "lang" / "xx.json"
        done = subprocess.run([sys.executable, str(TOOL), str(source), str(target)], capture_output=True, text=True,
                              timeout=60)
        catalogue = json.loads(target.read_text(encoding="utf-8")) if target.exists() else None
        return done, catalogue


class Catalogue(unittest.TestCase):
    def test_plain_and_plural_messages_of_every_context(self):
        done, catalogue = run(FRENCH)
        self.assertEqual(done.returncode, 0, done.stderr)
        self.assertEqual(catalogue, {
            "language": "fr",
            "plural": {"singular": [0, 1]},
            "contexts": {
                "Moves": {"1 move (%1 L, %2 C)": "1 coup (%1 D, %2 C)",
                          "%n moves (%1 L, %2 C)": ["%n coup (%1 D, %2 C)", "%n coups (%1 D, %2 C)"]},
                # Unfinished, vanished, empty and half-translated messages stay English.
                "CMainFrame": {"&Open <file>": "&Ouvrir <fichier>\u00a0!"},
            },
        })

    def test_german_takes_its_own_plural_rule(self):
        done, catalogue = run(FRENCH.replace('language="fr_FR"', 'language="de"'))
        self.assertEqual(done.returncode, 0, done.stderr)
        self.assertEqual(catalogue["plural"], {"singular": [1]})

    def test_refusals_write_nothing(self):
        for name, text, why in [
            ("a language without a known rule", FRENCH.replace('language="fr_FR"', 'language="pl"'), "plural rule"),
            ("not XML", "<TS><context>", "not a translation file"),
            ("another XML file", "<html></html>", "not a translation file"),
        ]:
            with self.subTest(name):
                done, catalogue = run(text)
                self.assertEqual(done.returncode, 1)
                self.assertIn(why, done.stderr)
                self.assertIsNone(catalogue)

    def test_the_shipped_translations_hold_the_cores_sentences(self):
        for language, moves in [("de", "%n Züge (%1 G, %2 K)"), ("fr", "%n coups (%1 D, %2 C)")]:
            with self.subTest(language):
                done, catalogue = run((ROOT / "translations" / f"tesmar_{language}.ts").read_text(encoding="utf-8"))
                self.assertEqual(done.returncode, 0, done.stderr)
                contexts = catalogue["contexts"]
                self.assertEqual(contexts["Moves"]["%n moves (%1 L, %2 C)"][1], moves)
                for context in ("GoalWords", "SkippedRecords", "CExerciseSession", "GExercisePanel"):
                    self.assertTrue(contexts.get(context), context)


if __name__ == "__main__":
    unittest.main()
