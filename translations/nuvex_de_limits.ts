<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>Nuvex</name>
    <message>
        <source>field %1 has more than %2 bytes</source>
        <translation>Feld %1 hat mehr als %2 Bytes</translation>
    </message>
    <message>
        <source>... and %1 more error(s)</source>
        <translation>... und %1 weitere Fehler</translation>
    </message>
    <message>
        <source>... and %1 more card(s) not imported.</source>
        <translation>... und %1 weitere Karte(n) nicht importiert.</translation>
    </message>
    <message>
        <source>The cards do not fit into the portfolio: they need %1 segments, but there is room for only %2 more, as record numbers end at %3.</source>
        <translation>Die Karten passen nicht in die Portfoliodatei: Sie brauchen %1 Segmente, es ist aber nur noch Platz für %2, da die Satznummern bei %3 enden.</translation>
    </message>
    <message>
        <source>not enough memory</source>
        <translation>nicht genug Speicher</translation>
    </message>
    <message>
        <source>is larger than %1 MiB: too large for a source of quotes. The quotes file was left as it was.</source>
        <translation>ist größer als %1 MiB: zu groß für eine Kursquelle. Die Tageskursdatei wurde nicht verändert.</translation>
    </message>
</context>
</TS>
