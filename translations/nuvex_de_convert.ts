<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>Nuvex</name>
    <message>
        <source>This really changes the NUMERIC VALUES! Do not use to just specify the currency UNIT displayed by Nuvex, this is done in the system's locale settings ('Region &amp; Language' of the desktop, or the LANG and LC_MONETARY variables).</source>
        <translation>Es werden wirklich die ZAHLENWERTE geändert! Bitte nicht verwenden, um einfach die anzuzeigende WÄHRUNGSEINHEIT zu ändern, dies tut man in den Ländereinstellungen des Systems ('Region und Sprache' der Arbeitsumgebung, oder die Variablen LANG und LC_MONETARY).</translation>
    </message>
</context>
</TS>
