<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>Nuvex</name>
    <message>
        <source>no money was paid or received</source>
        <translation>es wurde kein Geld gezahlt oder eingenommen</translation>
    </message>
    <message>
        <source>the cash flows do not change sign</source>
        <translation>die Zahlungen wechseln nicht das Vorzeichen</translation>
    </message>
    <message>
        <source>all cash flows fall on one day</source>
        <translation>alle Zahlungen fallen auf einen Tag</translation>
    </message>
    <message>
        <source>no rate balances the cash flows</source>
        <translation>kein Zinssatz gleicht die Zahlungen aus</translation>
    </message>
    <message>
        <source>a line has no valid date</source>
        <translation>eine Zeile hat kein gültiges Datum</translation>
    </message>
    <message>
        <source>more shares were sold than bought</source>
        <translation>es wurden mehr Anteile verkauft als gekauft</translation>
    </message>
    <message>
        <source>the shares held have no value (no sale price or quote)</source>
        <translation>die gehaltenen Anteile haben keinen Wert (kein Verkaufspreis und kein Tageskurs)</translation>
    </message>
    <message>
        <source>IRR p.a. (actual/365):</source>
        <translation>Interner Zinsfuß p.a. (act/365):</translation>
    </message>
    <message>
        <source>none: %1</source>
        <translation>keiner: %1</translation>
    </message>
</context>
</TS>
