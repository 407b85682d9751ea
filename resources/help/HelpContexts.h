// Help contexts of the program's help file: the numbers the program shows its topics by.
#define IDH_START 1
#define IDH_EINFUEHRUNG 160
#define IDH_DIREKTEHILFE 130
#define IDH_MENUE_DATEI 128
#define IDH_MENUE_BEARBEITEN 73
#define IDH_DATENQUELLE 111
#define IDH_MENUE_LAYOUT 117
#define IDH_MENUE_FELDER 127
#define IDH_MENUE_POSITION 100
#define IDH_MENUE_GRUPPE 125
#define IDH_MENUE_ANZEIGE 129
#define IDH_DATENSICHERUNG 23
#define IDH_OPTIONEN 144
