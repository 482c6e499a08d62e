#!/usr/bin/env python3
"""Turns a translation source (translations/tesmar_XX.ts) into the page's
catalogue of that language, a JSON file:

  {"language": "de",
   "plural": {"singular": [1]},
   "contexts": {"GoalWords": {"the line %1": "die Gerade %1", ...},
                "Moves": {"%n moves (%1 L, %2 C)": ["%n Zug (%1 G, %2 K)", "%n Züge (%1 G, %2 K)"]}}}

Every context is carried, the window's as well as the core's. A numerus
message gives the list of its forms; "plural" says which form a count takes:
the first for the counts in "singular", the second for every other. A message
left unfinished, empty or no longer in the code is left out, so the page
shows its English text.

  python3 tools/ts-catalogue.py translations/tesmar_de.ts build-web/site/lang/de.json
"""
import json
import pathlib
import sys
import xml.etree.ElementTree as ElementTree

# Qt's plural rules of the languages Tesmar is translated into: which counts
# take the first of two forms. A language is added here with its .ts file.
PLURAL_RULES = {
    "de": {"singular": [1]},
    "fr": {"singular": [0, 1]},
}


class CatalogueError(Exception):
    pass


def text_of(element):
    return "".join(element.itertext()) if element is not None else ""


def catalogue(ts_text):
    try:
        root = ElementTree.fromstring(ts_text)
    except ElementTree.ParseError as error:
        raise CatalogueError(f"not a translation file: {error}") from None
    if root.tag != "TS":
        raise CatalogueError("not a translation file: its root is not TS")
    language = root.get("language", "").replace("-", "_").split("_")[0]
    if language not in PLURAL_RULES:
        raise CatalogueError(f"no plural rule for the language '{language}'")
    contexts = {}
    for context in root.iter("context"):
        name = text_of(context.find("name"))
        messages = contexts.setdefault(name, {})
        for message in context.iter("message"):
            source = text_of(message.find("source"))
            translation = message.find("translation")
            if translation is None or translation.get("type") in ("unfinished", "vanished", "obsolete"):
                continue
            if message.get("numerus") == "yes":
                forms = [text_of(form) for form in translation.iter("numerusform")]
                if len(forms) != 2 or not all(forms):
                    continue
                messages[source] = forms
            else:
                text = text_of(translation)
                if text:
                    messages[source] = text
    return {"language": language, "plural": PLURAL_RULES[language], "contexts": contexts}


def main(argv):
    if len(argv) != 3:
        print("usage: ts-catalogue.py TS_FILE JSON_FILE", file=sys.stderr)
        return 2
    source, target = pathlib.Path(argv[1]), pathlib.Path(argv[2])
    try:
        result = catalogue(source.read_bytes())
    except (OSError, CatalogueError) as error:
        print(f"ts-catalogue.py: {source}: {error}", file=sys.stderr)
        return 1
    target.parent.mkdir(parents=True, exist_ok=True)
    target.write_text(json.dumps(result, ensure_ascii=False, sort_keys=True) + "\n", encoding="utf-8")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
