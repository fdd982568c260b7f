<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>Nuvex</name>
    <message>
        <source>--png needs a file name</source>
        <translation>--png braucht einen Dateinamen</translation>
    </message>
    <message>
        <source>--svg needs a file name</source>
        <translation>--svg braucht einen Dateinamen</translation>
    </message>
    <message>
        <source>--chart goes with --png or --svg</source>
        <translation>--chart gehört zu --png oder --svg</translation>
    </message>
    <message>
        <source>--chart takes %1, not %2</source>
        <translation>--chart nimmt %1, nicht %2</translation>
    </message>
    <message>
        <source>cannot write the picture %1</source>
        <translation>das Bild %1 lässt sich nicht schreiben</translation>
    </message>
    <message>
        <source>cannot draw charts: the drawing library %1 is missing</source>
        <translation>Diagramme nicht möglich: die Zeichenbibliothek %1 fehlt</translation>
    </message>
    <message>
        <source>cannot draw charts: %1</source>
        <translation>Diagramme nicht möglich: %1</translation>
    </message>
    <message>
        <source>cannot draw charts: %1 belongs to another version</source>
        <translation>Diagramme nicht möglich: %1 gehört zu einer anderen Version</translation>
    </message>
</context>
</TS>
