<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>Nuvex</name>
    <message>
        <source>Segment %1 of this portfolio is free: it holds no card.</source>
        <translation>Segment %1 dieses Portfolios ist frei: Es enthält keine Karte.</translation>
    </message>
    <message>
        <source>Segment %1 holds further lines of a card that starts in an earlier segment.</source>
        <translation>Segment %1 enthält weitere Zeilen einer Karte, die in einem früheren Segment beginnt.</translation>
    </message>
    <message>
        <source>This portfolio holds no cards yet, so there is no segment %1.</source>
        <translation>Dieses Portfolio enthält noch keine Karten, daher gibt es kein Segment %1.</translation>
    </message>
    <message>
        <source>This portfolio has the segments 1 to %1: there is no segment %2.</source>
        <translation>Dieses Portfolio hat die Segmente 1 bis %1: Ein Segment %2 gibt es nicht.</translation>
    </message>
    <message>
        <source>The card window shows the segment of its card at the bottom right; "%1" opens any card with a double-click.</source>
        <translation>Das Kartenfenster zeigt das Segment seiner Karte unten rechts; "%1" öffnet jede Karte per Doppelklick.</translation>
    </message>
    <message>
        <source>The period runs from %1 until %2: its from date lies after its until date, so no line can fall into it. Enter a from date on or before the until date.</source>
        <translation>Der Zeitraum reicht vom %1 bis zum %2: Sein Von-Datum liegt nach seinem Bis-Datum, daher kann keine Zeile hineinfallen. Geben Sie ein Von-Datum ein, das am oder vor dem Bis-Datum liegt.</translation>
    </message>
    <message>
        <source>The card cannot hold %1: it keeps numbers to about seven digits and would store %2. Enter a smaller number.</source>
        <translation>Die Karte kann %1 nicht aufnehmen: Sie speichert Zahlen mit etwa sieben Stellen und würde %2 speichern. Geben Sie eine kleinere Zahl ein.</translation>
    </message>
    <message>
        <source>The card cannot hold %1: the number is far too large.</source>
        <translation>Die Karte kann %1 nicht aufnehmen: Die Zahl ist viel zu groß.</translation>
    </message>
</context>
</TS>
