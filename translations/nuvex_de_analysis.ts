<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>Nuvex</name>
    <message>
        <source>Nuvex-Sum Statistics - </source>
        <translation>Nuvex-Summen-Statistik - </translation>
    </message>
    <message>
        <source>Card and card-no. being read:</source>
        <translation>Momentan gelesene Karte und Nr.:</translation>
    </message>
    <message>
        <source>(I)</source>
        <translation>(I)</translation>
    </message>
    <message>
        <source>Incomplete Cards:</source>
        <translation>Nicht-abgeschlossene Karten:</translation>
    </message>
    <message>
        <source>Shares total</source>
        <translation>Aktien-Gesamtanzahl</translation>
    </message>
    <message>
        <source>Total profit/loss from 'carry-over'-lines</source>
        <translation>Gesamtsumme aus den 'Übertrag'-Zeilen</translation>
    </message>
    <message>
        <source>Total payments for purchases</source>
        <translation>Gesamtausgaben für Käufe</translation>
    </message>
    <message>
        <source>Total receipts from sales</source>
        <translation>Gesamteinnahmen aus Verkäufen</translation>
    </message>
    <message>
        <source>Total from 'dividend/fee'-lines</source>
        <translation>Gesamtsumme aus den Zeilen 'Dividende/Geb.'</translation>
    </message>
    <message>
        <source>--&gt;GRAND TOTAL ('Investment')</source>
        <translation>--&gt;GESAMTSUMME ('Investition')</translation>
    </message>
    <message>
        <source>TOTAL VALUE using 'Today's Quotes' file</source>
        <translation>GESAMTWERT lt. Tageskursdatei</translation>
    </message>
    <message>
        <source>(II)</source>
        <translation>(II)</translation>
    </message>
    <message>
        <source>Complete Cards:</source>
        <translation>Abgeschlossene Karten:</translation>
    </message>
    <message>
        <source>--&gt;GRAND TOTAL (from 'SHARES TOTAL' lines)</source>
        <translation>--&gt;GESAMTSUMME aus den Endsummen-Zeilen</translation>
    </message>
    <message>
        <source>(missing:</source>
        <translation>(es fehlen:</translation>
    </message>
    <message>
        <source>&amp;Print</source>
        <translation>&amp;Drucken</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>Sub_pv4:  Error</source>
        <translation>Sub_pv4:  Error</translation>
    </message>
    <message>
        <source>Nuvex-Definition: Top Ten Analysis</source>
        <translation>Nuvex-Definition: Top Ten Analyse</translation>
    </message>
    <message>
        <source>Nuvex-Definition: Time Development Analysis</source>
        <translation>Nuvex-Definition: Zeitentwicklungsanalyse</translation>
    </message>
    <message>
        <source>Analysis Type</source>
        <translation>Analyse-Typ</translation>
    </message>
    <message>
        <source> &amp;Predefined:</source>
        <translation> &amp;Vordefiniert:</translation>
    </message>
    <message>
        <source> C&amp;ustom:</source>
        <translation> &amp;Selbstdefiniert:</translation>
    </message>
    <message>
        <source>(Custom)</source>
        <translation>(Selbstdefiniert)</translation>
    </message>
    <message>
        <source>Analysis Definition - </source>
        <translation>Analyse-Definition - </translation>
    </message>
    <message>
        <source>Dividends</source>
        <comment>frmGrDef</comment>
        <translation>Dividenden</translation>
    </message>
    <message>
        <source>Earnings</source>
        <comment>frmGrDef</comment>
        <translation>Gewinne</translation>
    </message>
    <message>
        <source>Investment</source>
        <comment>frmGrDef</comment>
        <translation>Investition</translation>
    </message>
    <message>
        <source>1 Year Development</source>
        <comment>frmGrDef</comment>
        <translation>Jahresentwicklung</translation>
    </message>
    <message>
        <source>EARNINGS (total from complete cards)</source>
        <translation>GEWINNE (Summe aus abgeschl. Karten)</translation>
    </message>
    <message>
        <source>positive</source>
        <translation>positive</translation>
    </message>
    <message>
        <source>negative lines</source>
        <translation>negative Zeilen</translation>
    </message>
    <message>
        <source>EXPENSE (incomplete cards)</source>
        <translation>AUSGABEN (nicht-abgeschl. Karten)</translation>
    </message>
    <message>
        <source>purchases (-)</source>
        <translation>Käufe (-)</translation>
    </message>
    <message>
        <source>subtract sales (+)</source>
        <translation>abzgl. Verkäufe (+)</translation>
    </message>
    <message>
        <source>fees (-)</source>
        <translation>Gebühren (-)</translation>
    </message>
    <message>
        <source>neg. carry-overs (-)</source>
        <translation>neg. Überträge (-)</translation>
    </message>
    <message>
        <source>DIVIDENDS+RECEIPTS (incompl. cards)</source>
        <translation>DIVID.+EINNAHMEN (nicht-abg. Karten)</translation>
    </message>
    <message>
        <source>dividends (+)</source>
        <translation>Dividenden (+)</translation>
    </message>
    <message>
        <source>subtract fees (-)</source>
        <translation>abzgl. Gebühren (-)</translation>
    </message>
    <message>
        <source>Analyze</source>
        <translation>Analysiere</translation>
    </message>
    <message>
        <source>complete cards</source>
        <translation>abgeschlossene Karten</translation>
    </message>
    <message>
        <source>incomplete cards</source>
        <translation>nicht-abgeschl. Karten</translation>
    </message>
    <message>
        <source>sales (+)</source>
        <translation>Verkäufe (+)</translation>
    </message>
    <message>
        <source>pos. carry-overs (+)</source>
        <translation>pos. Überträge (+)</translation>
    </message>
    <message>
        <source>Ranking order:</source>
        <translation>Reihenfolge der Rangliste: Zuerst</translation>
    </message>
    <message>
        <source>highest (positive) first</source>
        <translation>größter (positiver) Wert</translation>
    </message>
    <message>
        <source>smallest (negative) first</source>
        <translation>kleinster (negativer) Wert</translation>
    </message>
    <message>
        <source>Analyse portfolio from</source>
        <translation>Portfolio-Auswertung von</translation>
    </message>
    <message>
        <source>to</source>
        <comment>frmGrDef</comment>
        <translation>bis</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>Nuvex-Analysis - </source>
        <translation>Nuvex-Analyse - </translation>
    </message>
    <message>
        <source>Nuvex-Time Development - </source>
        <translation>Nuvex-Zeitentwicklung - </translation>
    </message>
    <message>
        <source>SUM (pos. contrib. only):  </source>
        <translation>SUMME (nur pos. Beiträge):  </translation>
    </message>
    <message>
        <source>SUM (neg. contrib. only):  </source>
        <translation>SUMME (nur neg. Beiträge):  </translation>
    </message>
    <message>
        <source>SUM:  </source>
        <translation>SUMME:  </translation>
    </message>
    <message>
        <source>REST</source>
        <translation>REST</translation>
    </message>
    <message>
        <source>P&amp;ie chart</source>
        <translation>&amp;Tortendiagramm</translation>
    </message>
    <message>
        <source>&amp;Bar chart</source>
        <translation>Sä&amp;ulendiagramm</translation>
    </message>
    <message>
        <source>Sub_topten:  Error</source>
        <translation>Sub_topten:  Error</translation>
    </message>
    <message>
        <source>give either --analysis or --mask</source>
        <translation>entweder --analysis oder --mask angeben</translation>
    </message>
    <message>
        <source>--name goes with --mask</source>
        <translation>--name gehört zu --mask</translation>
    </message>
    <message>
        <source>--analysis takes dividends, earnings or investment, not %1</source>
        <translation>--analysis erwartet dividends, earnings oder investment, nicht %1</translation>
    </message>
    <message>
        <source>%1 is a time development analysis</source>
        <translation>%1 ist eine Zeitentwicklungsanalyse</translation>
    </message>
    <message>
        <source>%1 analyses the whole history; for a period use --mask 0x%2</source>
        <translation>%1 wertet die ganze Historie aus; für einen Zeitraum --mask 0x%2 verwenden</translation>
    </message>
    <message>
        <source>--mask: "%1" is no mask (0 to 65535, or 0x0 to 0xFFFF)</source>
        <translation>--mask: "%1" ist keine Maske (0 bis 65535 oder 0x0 bis 0xFFFF)</translation>
    </message>
    <message>
        <source>--mask: bit 11 selects the time development analysis</source>
        <translation>--mask: Bit 11 wählt die Zeitentwicklungsanalyse</translation>
    </message>
</context>
</TS>
