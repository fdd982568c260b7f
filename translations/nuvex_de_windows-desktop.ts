<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>Nuvex</name>
    <message>
        <source>Page %1 of %2</source>
        <translation>Seite %1 von %2</translation>
    </message>
    <message>
        <source> (read-only)</source>
        <translation> (schreibgeschützt)</translation>
    </message>
    <message>
        <source>The card was not saved in %1.</source>
        <translation>Die Karte wurde nicht in %1 gespeichert.</translation>
    </message>
    <message>
        <source>Save it in a copy of the portfolio under another name?</source>
        <translation>Soll sie in einer Kopie der Portfolio-Datei unter anderem Namen gespeichert werden?</translation>
    </message>
    <message>
        <source>Save a Copy of the Portfolio</source>
        <translation>Kopie der Portfolio-Datei speichern</translation>
    </message>
</context>
</TS>
