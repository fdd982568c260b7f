<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>Nuvex</name>
    <message>
        <source>%1: version %2, format %3, segment size %4, last segment head %5, %6 bytes</source>
        <translation>%1: Version %2, Format %3, Segmentgröße %4, letzter Segmentkopf %5, %6 Bytes</translation>
    </message>
    <message>
        <source>segments: %1, cards: %2, free: %3, continuation: %4, findings: %5</source>
        <translation>Segmente: %1, Karten: %2, frei: %3, Folgesegmente: %4, Befunde: %5</translation>
    </message>
    <message>
        <source>file: %1</source>
        <translation>Datei: %1</translation>
    </message>
    <message>
        <source>header: %1</source>
        <translation>Dateikopf: %1</translation>
    </message>
    <message>
        <source>record 1: %1</source>
        <translation>Satz 1: %1</translation>
    </message>
    <message>
        <source>segment %1: %2</source>
        <translation>Segment %1: %2</translation>
    </message>
    <message>
        <source>segment %1, line %2: %3</source>
        <translation>Segment %1, Zeile %2: %3</translation>
    </message>
    <message>
        <source>an interrupted write left its journal %1; the next writing operation undoes it</source>
        <translation>ein unterbrochener Schreibvorgang hinterließ sein Journal %1; der nächste Schreibvorgang macht ihn rückgängig</translation>
    </message>
    <message>
        <source>an interrupted write was undone from its journal</source>
        <translation>ein unterbrochener Schreibvorgang wurde aus seinem Journal rückgängig gemacht</translation>
    </message>
    <message>
        <source>the end marker is in record %1, but the version text "%2" stands for format %3</source>
        <translation>die Endmarke steht in Satz %1, aber der Versionstext "%2" steht für das Format %3</translation>
    </message>
    <message>
        <source>the last segment head %1 is negative</source>
        <translation>der letzte Segmentkopf %1 ist negativ</translation>
    </message>
    <message>
        <source>the last segment head %1 is not on a segment boundary (a multiple of %2)</source>
        <translation>der letzte Segmentkopf %1 liegt nicht auf einer Segmentgrenze (einem Vielfachen von %2)</translation>
    </message>
    <message>
        <source>the last segment head %1 lies %2 records past the end of the file; the last head in the file is %3</source>
        <translation>der letzte Segmentkopf %1 liegt %2 Sätze hinter dem Dateiende; der letzte Kopf in der Datei ist %3</translation>
    </message>
    <message>
        <source>%1 bytes are no whole number of 40-byte records; the last %2 bytes are a partial record</source>
        <translation>%1 Bytes sind keine ganze Zahl von 40-Byte-Sätzen; die letzten %2 Bytes sind ein unvollständiger Satz</translation>
    </message>
    <message>
        <source>the file ends inside this segment: %1 of its %2 records are there</source>
        <translation>die Datei endet in diesem Segment: %1 seiner %2 Sätze sind vorhanden</translation>
    </message>
    <message>
        <source>%1 records follow the last segment (head %2)</source>
        <translation>auf das letzte Segment (Kopf %2) folgen %1 Sätze</translation>
    </message>
    <message>
        <source>%1 records follow the last segment (head %2); card starts among them: %3</source>
        <translation>auf das letzte Segment (Kopf %2) folgen %1 Sätze; Kartenanfänge darunter: %3</translation>
    </message>
    <message>
        <source>continuation segment without a card before it</source>
        <translation>Folgesegment ohne Karte davor</translation>
    </message>
    <message>
        <source>the card continues over %1 segments; at most 5 are possible</source>
        <translation>die Karte erstreckt sich über %1 Segmente; höchstens 5 sind möglich</translation>
    </message>
    <message>
        <source>type byte %1 is no line type</source>
        <translation>Typ-Byte %1 ist keine Zeilenart</translation>
    </message>
    <message>
        <source>used line after the unused line %1</source>
        <translation>benutzte Zeile nach der unbenutzten Zeile %1</translation>
    </message>
    <message>
        <source>day %1, month %2, year %3 form no date</source>
        <translation>Tag %1, Monat %2, Jahr %3 ergeben kein Datum</translation>
    </message>
    <message>
        <source>the quantity is not a finite number</source>
        <translation>die Stückzahl ist keine endliche Zahl</translation>
    </message>
    <message>
        <source>the amount is not a finite number</source>
        <translation>der Betrag ist keine endliche Zahl</translation>
    </message>
    <message>
        <source>cached values differ from the lines: %1</source>
        <translation>gespeicherte Kopfwerte weichen von den Zeilen ab: %1</translation>
    </message>
    <message>
        <source>%1 %2 instead of %3</source>
        <translation>%1 %2 statt %3</translation>
    </message>
    <message>
        <source>shares</source>
        <translation>Stück</translation>
    </message>
    <message>
        <source>price/balance</source>
        <translation>Preis/Bilanz</translation>
    </message>
    <message>
        <source>layout flag</source>
        <translation>Layout-Kennung</translation>
    </message>
    <message>
        <source>yield</source>
        <translation>Rendite</translation>
    </message>
    <message>
        <source>repaired: %1</source>
        <translation>repariert: %1</translation>
    </message>
    <message>
        <source>not repaired: %1</source>
        <translation>nicht repariert: %1</translation>
    </message>
    <message>
        <source>backup copy: %1</source>
        <translation>Sicherungskopie: %1</translation>
    </message>
    <message>
        <source>the card "%1" is a copy of segment %2, byte for byte</source>
        <translation>die Karte "%1" ist eine Kopie von Segment %2, Byte für Byte</translation>
    </message>
    <message>
        <source>the card "%1" has the same lines as segment %2</source>
        <translation>die Karte "%1" hat dieselben Zeilen wie Segment %2</translation>
    </message>
    <message>
        <source>the card "%1" may be an older copy of segment %2: its %3 lines are all there, among %4</source>
        <translation>die Karte "%1" ist vielleicht eine ältere Kopie von Segment %2: alle ihre %3 Zeilen stehen dort, unter %4</translation>
    </message>
</context>
</TS>
