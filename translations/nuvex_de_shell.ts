<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>Nuvex</name>
    <message>
        <source>Help &amp;Topics ...</source>
        <translation>Hilfe&amp;themen ...</translation>
    </message>
    <message>
        <source>&amp;Info ...</source>
        <translation>&amp;Info ...</translation>
    </message>
    <message>
        <source>Not available in this version</source>
        <translation>In dieser Version nicht verfügbar</translation>
    </message>
</context>
</TS>
