<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>Nuvex</name>
    <message>
        <source>is the open portfolio file itself: no output is written onto it.</source>
        <translation>ist die geöffnete Portfolio-Datei selbst: es wird keine Ausgabe darauf geschrieben.</translation>
    </message>
    <message>
        <source>is a Nuvex portfolio file: no output is written onto it.</source>
        <translation>ist eine Nuvex-Portfolio-Datei: es wird keine Ausgabe darauf geschrieben.</translation>
    </message>
    <message>
        <source>standard output</source>
        <translation>Standardausgabe</translation>
    </message>
    <message>
        <source>cannot be written: </source>
        <translation>kann nicht geschrieben werden: </translation>
    </message>
    <message>
        <source>The new file is in place, but it may not have reached the disk.</source>
        <translation>Die neue Datei ist an ihrem Platz, hat den Datenträger aber möglicherweise nicht erreicht.</translation>
    </message>
</context>
</TS>
