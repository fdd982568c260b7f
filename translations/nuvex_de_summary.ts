<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>Nuvex</name>
    <message>
        <source>LastPurchase</source>
        <translation>Letzter Kauf</translation>
    </message>
    <message>
        <source>  Last Entry</source>
        <translation>Letzte Zeile</translation>
    </message>
    <message>
        <source>  Investment</source>
        <translation> Investition</translation>
    </message>
    <message>
        <source>Tdy'sQuote *</source>
        <translation> Tageskurs *</translation>
    </message>
    <message>
        <source>Tdy'sValue *</source>
        <translation> Tageswert *</translation>
    </message>
    <message>
        <source> ValueDiff *</source>
        <translation>  Wertdiff *</translation>
    </message>
    <message>
        <source>ValueDiff% *</source>
        <translation> Wertdiff% *</translation>
    </message>
    <message>
        <source>/Share</source>
        <translation>/Stück</translation>
    </message>
    <message>
        <source>, Incomplete Cards</source>
        <translation>, nicht-abgeschl. Karten</translation>
    </message>
    <message>
        <source>, Complete Cards</source>
        <translation>, abgeschl. Karten</translation>
    </message>
    <message>
        <source>, Sorted by Column</source>
        <translation>, sortiert n. Sp.</translation>
    </message>
    <message>
        <source>, *)Quotes file of </source>
        <translation>, *)Kursdatei vom </translation>
    </message>
    <message>
        <source>, *)Quotes file not present</source>
        <translation>, *)Kursdatei nicht vorhanden</translation>
    </message>
    <message>
        <source>100%, sorting list ...</source>
        <translation>100%, Liste wird sortiert ...</translation>
    </message>
    <message>
        <source>Nuvex-Portfolio Summary - </source>
        <translation>Nuvex-Portfolio-Übersicht - </translation>
    </message>
    <message>
        <source>&amp;Open Selected Card</source>
        <translation>Diese Karte &amp;öffnen</translation>
    </message>
    <message>
        <source>Create &amp;New Card</source>
        <translation>&amp;Neue Karte anlegen</translation>
    </message>
    <message>
        <source>&amp;Print Summary</source>
        <translation>Übersicht &amp;drucken</translation>
    </message>
    <message>
        <source>Clipboard &amp;Copy</source>
        <translation>&amp;Kopieren</translation>
    </message>
    <message>
        <source>List/File &amp;Info &gt;&gt;</source>
        <translation>Listen/Datei-&amp;Info &gt;&gt;</translation>
    </message>
    <message>
        <source>Hide &amp;Info</source>
        <translation>&amp;Info verstecken</translation>
    </message>
    <message>
        <source>File: version/ cards/ segments/ current/ unused=</source>
        <translation>Datei: Version/ Karten/ Segmente/ aktuell/ unbelegt=</translation>
    </message>
    <message>
        <source>Show incomplete cards</source>
        <translation>Nicht-abgeschl. Karten anzeigen</translation>
    </message>
    <message>
        <source>Show complete cards</source>
        <translation>Abgeschlossene Karten anzeigen</translation>
    </message>
    <message>
        <source>Sort list by column (1-26, 28, 34, 46, 59):</source>
        <translation>Liste sortieren nach Spalte (1-26, 28, 34, 46, 59):</translation>
    </message>
    <message>
        <source>&gt;&gt;</source>
        <translation>&gt;&gt;</translation>
    </message>
    <message>
        <source>&lt;&lt;</source>
        <translation>&lt;&lt;</translation>
    </message>
    <message>
        <source>--flexi takes one or two kinds from 0 to 7, such as 4 or 1,5</source>
        <translation>--flexi verlangt eine oder zwei Arten von 0 bis 7, etwa 4 oder 1,5</translation>
    </message>
    <message>
        <source>--filter takes 1, 2 or 3</source>
        <translation>--filter verlangt 1, 2 oder 3</translation>
    </message>
</context>
</TS>
