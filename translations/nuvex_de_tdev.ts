<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>Nuvex</name>
    <message>
        <source>Expense</source>
        <translation>Ausgaben</translation>
    </message>
    <message>
        <source>Earnings</source>
        <comment>tdev</comment>
        <translation>Gewinn</translation>
    </message>
    <message>
        <source>Div.+Recp.</source>
        <translation>Div.+Einn.</translation>
    </message>
    <message>
        <source>Year:</source>
        <translation>Jahr:</translation>
    </message>
    <message>
        <source>avg.=</source>
        <translation>Dschn.=</translation>
    </message>
    <message>
        <source>Sub_tdev:  Error</source>
        <translation>Sub_tdev:  Error</translation>
    </message>
    <message>
        <source>&amp;Diagram</source>
        <translation>&amp;Grafik</translation>
    </message>
    <message>
        <source>&amp;List</source>
        <translation>&amp;Liste</translation>
    </message>
    <message>
        <source>Clipb. Copy</source>
        <translation>Kopieren</translation>
    </message>
    <message>
        <source>Sub_frmGraph.cmdDr:  Error</source>
        <translation>Sub_frmGraph.cmdDr:  Error</translation>
    </message>
    <message>
        <source>Sample dates:</source>
        <translation>Stichtage:</translation>
    </message>
    <message>
        <source>Axis top:</source>
        <translation>Achse oben:</translation>
    </message>
    <message>
        <source>Axis bottom:</source>
        <translation>Achse unten:</translation>
    </message>
    <message>
        <source>Axis step:</source>
        <translation>Achsenschritt:</translation>
    </message>
</context>
</TS>
