// The texts of the user interface, English and German, one row per slot.
#include "app/ui_text.h"

namespace orv {

// Holds nothing but data: a constant array of rows, each pairing a slot number with an English and
// a German text, followed by its row count. Callers do not pick a column themselves:
// selectLanguage settles the language and uiText(slot) then returns the text in it. The tests also
// walk the array directly through kUiTextRowCount to compare both columns of a row. The slot
// number is the only link between a text and the code that shows it, so a number must keep its
// meaning when texts change.
const UiTextRow kUiTextRows[] = {
    {0, u"OK", u"OK"},
    {1, u"Cancel", u"Abbrechen"},
    {2, u"Close", u"Schließen"},
    {3, u"Start", u"Starten"},
    {4, u"Stop", u"Stoppen"},
    {5, u"Options", u"Optionen"},
    {6, u"Exit", u"Beenden"},
    {7, u"Scientific Calculator", u"Wissenschaftlicher Rechner"},
    {8, u"Algebraic Equations", u"Algebraische Gleichungen"},
    {9, u"Systems of Linear Equations", u"Lineare Gleichungssysteme"},
    {10, u"Polynomial Calculation", u"Polynomberechnung"},
    {11, u"Prime Numbers", u"Primzahlen"},
    {12, u"Prime Factors && Divisors", u"Primfaktoren && Teiler"},
    {13, u"Show Help", u"Hilfe anzeigen"},
    {14, u"Info ...", u"Info ..."},
    {15, u"Application", u"Applikation"},
    {16, u"Algebra", u"Algebra"},
    {17, u"Help", u"Hilfe"},
    {18, u"Scientific Calculator", u"Wissenschaftlicher Rechner"},
    {19, u"Precision", u"Genauigkeit"},
    {20, u"real", u"reell"},
    {21, u"rat", u"rat"},
    {22, u"cplx", u"kplx"},
    {23,
     u"Output\r\n"
     u"Base",
     u"Ausg.\r\n"
     u"Basis"},
    {24,
     u"<Number is too long for fixed-point notation>",
     u"<Zahl ist zu lang für die Festkomma-Notation>"},
    {25, u"Prime factors and divisors", u"Primfaktoren und Teiler"},
    {26, u"Start", u"Start"},
    {27, u"Mode", u"Modus"},
    {28, u"Prime factors", u"Primfaktoren"},
    {29, u"Divisors", u"Teiler"},
    {30, u"Number of divisors", u"Anzahl der Teiler"},
    {31, u"Interval size", u"Intervallgröße"},
    {32, u"Number has no prime factors!", u"Zahl hat keine Primfaktoren!"},
    {33, u"D ", u"T "},
    {34, u"Prime numbers", u"Primzahlen"},
    {35, u"Input/output", u"Ein-/Ausgabe"},
    {36, u"Interval size", u"Intervallgröße"},
    {37, u"Next prime number", u"Nächste Primzahl"},
    {38, u"Prime number test", u"Primzahltest"},
    {39, u"Method", u"Verfahren"},
    {40, u"exact (max. %d to %d decimal digits)", u"exakt (max. %d bis %d Dezimalziffern)"},
    {41, u"probabilistic (max. %d decimal digits)", u"probabilistisch (max. %d Dezimalziff.)"},
    {42, u" is a prime number.", u" ist eine Primzahl."},
    {43, u" is not a prime number.", u" ist keine Primzahl."},
    {44, u"Prime numbers from ", u"Primzahlen von "},
    {45, u" to ", u" bis "},
    {46, u"Next prime number:", u"Nächste Primzahl:"},
    {47, u"Number of prime numbers:", u"Anzahl der Primzahlen:"},
    {48, u"Options", u"Optionen"},
    {49, u"Number presentation", u"Zahlendarstellung"},
    {50, u"Decimal and thousands separator", u"Dezimal- und Tausendertrennzeichen"},
    {51, u"Automatic selection", u"Automatische Auswahl"},
    {52, u"Point", u"Punkt"},
    {53, u"Comma", u"Komma"},
    {54, u"Apostrophe", u"Apostroph"},
    {55, u"Narrow space U+202F", u"Schmales Leerzeichen U+202F"},
    {56, u"Decimal separator", u"Dezimaltrennzeichen"},
    {57, u"Thousands separator", u"Tausendertrennzeichen"},
    {58, u"Use thousands separator with", u"Tausendertrennzeichen verwenden bei"},
    {59, u"Scientific calculator", u"Wissenschaftlicher Rechner"},
    {60, u"Equations && polynomials", u"Gleichungen && Polynome"},
    {61, u"Prime numbers && factors", u"Primzahlen && Primfaktoren"},
    {62, u"Language", u"Sprache"},
    {63, u"Language", u"Sprache"},
    {64, u"Automatic selection", u"Automatische Auswahl"},
    {65, u"English", u"Englisch"},
    {66, u"German", u"Deutsch"},
    {67, u"Hint", u"Hinweis"},
    {68,
     u"The change of the language setting will only take effect after a restart of the "
     u"application. Therefore, the application will be restarted now.",
     u"Die Änderung der Spracheinstellung wird erst nach einem Neustart der Applikation "
     u"wirksam. Daher wird die Applikation jetzt neu gestartet."},
    {69, u"Solve algebraic equations", u"Algebraische Gleichungen lösen"},
    {70, u"Degree", u"Grad"},
    {71, u"Mode", u"Modus"},
    {72, u"real", u"reell"},
    {73, u"complex", u"komplex"},
    {74, u"Result type", u"Ergebnistyp"},
    {75, u"Approximation", u"Näherungswert"},
    {76, u"Exact value", u"Exakter Wert"},
    {77, u"Multiplicity", u"Vielfachheit"},
    {78,
     u"Enter the coefficients of the equation %s.",
     u"Geben Sie die Koeffizienten der Gleichung %s ein."},
    {79, u"Solve", u"Lösen"},
    {80, u"The equation has no real solutions.", u"Die Gleichung hat keine reellen Lösungen."},
    {81, u"Systems of linear equations", u"Lineare Gleichungssysteme"},
    {82, u"Equation count", u"Anzahl Gleichungen"},
    {83, u"Number type", u"Zahlentyp"},
    {84,
     u"Enter the coefficients ai and the number b for all equations a1*x1 + a2*x2 + ... = b "
     u"into the data grid. Empty text cells are read as 0.",
     u"Geben Sie für jede Gleichung a1*x1 + a2*x2 + ... = b die Koeffizienten ai und die Zahl b "
     u"in das Datengitter ein. Leere Textzellen werden als 0 eingelesen."},
    {85, u"Clear", u"Leeren"},
    {86, u"Load", u"Laden"},
    {87, u"Save as", u"Speichern als"},
    {88,
     u"Equation system is unsolvable!\r\n",
     u"Gleichungssystem ist unlösbar!\r\n"},
    {89,
     u"\r\n"
     u"The parameter variable %s is freely selectable.\r\n",
     u"\r\n"
     u"Die Parametervariable %s ist frei wählbar.\r\n"},
    {90,
     u"\r\n"
     u"The parameter variables %s are freely selectable.\r\n",
     u"\r\n"
     u"Die Parametervariablen %s sind frei wählbar.\r\n"},
    {91, u"CSV files", u"CSV-Dateien"},
    {92, u"All files", u"Alle Dateien"},
    {93, u"Polynomial calculation", u"Polynomberechnung"},
    {94, u"Polynomial count", u"Anzahl Polynome"},
    {95, u"Max. degree", u"Max. Grad"},
    {96,
     u"Enter the coefficients of the polynomials Pi(x) = %s into the data grid. Empty text "
     u"cells are read as 0.",
     u"Geben Sie die Koeffizienten der Polynome Pi(x) = %s in das Datengitter ein. Leere "
     u"Textzellen werden als 0 eingelesen."},
    {97, u"Remainder", u"Rest"},
    {98, u"Clear %s", u"%s leeren"},
    {99, u"Clear polynomials", u"Polynome leeren"},
    {100, u"Result → %s", u"Erg. → %s"},
    {101, u"About %s", u"Über %s"},
    // 102 and 104 are not used by any window: they hold no text.
    {102, u"", u""},
    {103, u"Creation date: %s", u"Erstellungsdatum: %s"},
    {104, u"", u""},
    {105, u"E-mail: %s", u"E-Mail: %s"},
    {106,
     u"Homepage\r\n"
     u"%s",
     u"Homepage\r\n"
     u"%s"},
    {107, u"Donate", u"Spenden"},
    {108, u"Error", u"Fehler"},
    {109, u"All right.", u"Alles OK."},
    {110, u"Invalid input \"%s\"!", u"Ungültige Eingabe \"%s\"!"},
    {111, u"Error in mathematical calculation!", u"Fehler bei mathematischer Berechnung!"},
    {112, u"Division by 0!", u"Division durch 0!"},
    {113, u"The text entered is too long!", u"Der eingegebene Text ist zu lang!"},
    {114, u"The file \"%s\" was not found!", u"Die Datei \"%s\" wurde nicht gefunden!"},
    {115,
     u"Error when accessing file \"%s\" ! Possibly the file is already opened in another "
     u"program or you do not have sufficient access rights for the file.",
     u"Fehler beim Zugriff auf die Datei \"%s\" ! Möglicherweise ist die Datei bereits in einem "
     u"anderen Programm geöffnet oder Sie haben keine ausreichenden Zugriffsrechte für die "
     u"Datei."},
    {116, u"Error in mathematical formula: %s", u"Fehler in mathematischer Formel: %s"},
    {117,
     u"The variable name \"%s\" is invalid. Only the following characters are allowed:\r\n"
     u"\r\n"
     u"•Latin uppercase and lowercase letters\r\n"
     u"•Greek uppercase and lowercase letters\r\n"
     u"•Underscore \"_\"\r\n"
     u"•Decimal digits from the second character\r\n"
     u"\r\n"
     u"Furthermore the following names are reserved and may not be used as variable names: "
     u"\"e\", \"i\", \"π\", \"pi\", \"ans\"",
     u"Der Variablenname \"%s\" ist ungültig. Es sind nur die folgenden Zeichen erlaubt:\r\n"
     u"\r\n"
     u"•Lateinische Groß- und Kleinbuchstaben\r\n"
     u"•Griechische Groß- und Kleinbuchstaben\r\n"
     u"•Unterstrich \"_\"\r\n"
     u"•Dezimalziffern ab dem zweiten Zeichen\r\n"
     u"\r\n"
     u"Außerdem sind folgende Namen reserviert und können nicht als Variablennamen benutzt "
     u"werden: \"e\", \"i\", \"π\", \"pi\", \"ans\""},
    {118,
     u"The highest coefficient \"%s\" must not be 0!",
     u"Der höchste Koeffizient \"%s\" darf nicht 0 sein!"},
    {119, u"Iteration method has not converged!", u"Iterationsverfahren hat nicht konvergiert!"},
    {120,
     u"Error evaluating coefficient \"%s\": %s",
     u"Fehler bei der Auswertung von Koeffizient \"%s\": %s"},
    {121, u"The coefficient \"%s\" has to be real!", u"Der Koeffizient \"%s\" muss reell sein!"},
    {122,
     u"Overflow error when solving the equation exactly!",
     u"Überlauffehler beim exakten Lösen der Gleichung!"},
    {123,
     u"The coefficient \"%s\" is not a rational number in numerator denominator representation "
     u"or overflow in numerator or denominator!",
     u"Der Koeffizient \"%s\" ist keine rationale Zahl in Zähler-Nenner-Darstellung oder "
     u"Überlauf bei Zähler oder Nenner!"},
    {124,
     u"Coefficient \"%s\" has to many characters!",
     u"Koeffizient \"%s\" hat zu viele Zeichen!"},
    {125, u"Overflow in prime number calculation!", u"Überlauf bei der Primzahlberechnung!"},
    {126, u"Overflow in prime factor calculation!", u"Überlauf bei der Primfaktorberechnung!"},
    {127,
     u"The number \"%s\" has too many prime factors or divisors!",
     u"Die Zahl \"%s\" hat zu viele Primfaktoren bzw. Teiler!"},
    {128,
     u"Error evaluating coefficient \"%s\" in polynomial \"%s\": %s",
     u"Fehler bei der Auswertung des Koeffizienten \"%s\" im Polynom \"%s\": %s"},
    {129,
     u"The coefficient \"%s\" in polynomial \"%s\" is too long!",
     u"Der Koeffizient \"%s\" im Polynom \"%s\" ist zu lang!"},
    {130,
     u"The maximum polynomial degree of the result may not exceed %s!",
     u"Der maximale Polynomgrad des Ergebnisses darf %s nicht überschreiten!"},
    {131,
     u"The polynomial \"%s\" must be an integer number from 0 to %s!",
     u"Das Polynom \"%s\" muss eine ganze Zahl von 0 bis %s sein!"},
    {132,
     u"The coefficient in equation %s, column \"%s\" is too long!",
     u"Der Koeffizient in Gleichung %s, Spalte \"%s\" ist zu lang!"},
    {133,
     u"Error evaluating coefficient in equation %s, column \"%s\": %s",
     u"Fehler bei der Auswertung des Koeffizienten in Gleichung %s, Spalte \"%s\": %s"},
    {134,
     u"The number of equation variables has to be between 2 and %s!",
     u"Die Anzahl der Gleichungsvariablen muss zwischen 2 und %s liegen!"},
    {135, u"Internal error!", u"Interner Fehler!"},
    {136, u"Not yet implemented!", u"Noch nicht implementiert!"},
    {137, u"String buffer overflow!", u"Stringpufferüberlauf!"},
    {138, u"Unknown error %s occurred!", u"Unbekannter Fehler %s aufgetreten!"},
    {139,
     u"Decimal and thousands separator must not be the same and they must not be undefined.",
     u"Dezimal- und Tausendertrennzeichen dürfen nicht das gleiche Zeichen sein und sie dürfen "
     u"nicht undefiniert sein!"},
    {140, u"Syntax error at character position %d!", u"Syntaxfehler bei Zeichenposition %d!"},
    {141,
     u"The left parenthesis is missing for the right parenthesis at character position %d!",
     u"Die öffnende Klammer für die schließende Klammer bei Zeichenposition %d fehlt!"},
    {142, u"Unexpected end of formula!", u"Unerwartetes Formelende!"},
    {143, u"Overflow at character position %d!", u"Überlauf bei Zeichenposition %d!"},
    {144,
     u"The formula is too complicated: too many parentheses or operators are nested in each "
     u"other (such as a^b^c^... or ((((...)))))!",
     u"Die Formel ist zu kompliziert: Zu viele Klammern oder Operatoren sind ineinander "
     u"geschachtelt (wie a^b^c^... oder ((((...)))))!"},
    {145,
     u"Internal formula error at character position %d occurred!",
     u"Interner Formelfehler bei Zeichenposition %d aufgetreten!"},
    {146,
     u"The number of parameters of the function at character position %d is wrong!",
     u"Die Anzahl der Parameter der Funktion bei Zeichenposition %d ist falsch!"},
    {147,
     u"The function or number at character position %d requires a complex number type!",
     u"Die Funktion oder Zahl bei Zeichenposition %d erfordert einen komplexen Zahlentyp!"},
    {148,
     u"The number at character position %d has an invalid format or is out of range!",
     u"Die Zahl bei Zeichenposition %d hat ein ungültiges Format oder ist außerhalb des "
     u"zulässigen Bereichs!"},
    {149,
     u"The function at character position %d is not available for the set number type!",
     u"Die Funktion bei Zeichenposition %d ist für den eingestellten Zahlentyp nicht verfügbar!"},
    {150,
     u"Calculation was aborted by the user.",
     u"Die Berechnung wurde durch den Benutzer abgebrochen."},
    {151,
     u"The variable or function at character position %d is not defined!",
     u"Die Variable oder Funktion bei Zeichenposition %d ist nicht definiert!"},
    {152,
     u"The variable at character position %d could not be evaluated!",
     u"Die Variable bei Zeichenposition %d konnte nicht ausgewertet werden!"},
    {153, u"Digits", u"Ziffern"},
    {154, u"Base", u"Basis"},
    {155, u"rational", u"rational"},
    {156, u"real", u"reell"},
    {157, u"complex", u"komplex"},
    {158, u"Calculator variables", u"Rechner-Variablen"},
    {159, u"Variables", u"Variablen"},
    {160, u"Name", u"Name"},
    {161, u"Base", u"Basis"},
    {162, u"StringValue", u"Wert"},
    {163, u"Take name", u"Name übernehmen"},
    {164, u"Add variable", u"Variable hinzufügen"},
    {165, u"Insert variable", u"Variable einfügen"},
    {166, u"Delete variable", u"Variable löschen"},
    {167, u"Assign result", u"Ergebnis zuweisen"},
    {168,
     u"The settings file \"%s\" could not be read completely. It has been kept as \"%s\"; "
     u"the settings that could not be read have their default values.",
     u"Die Einstellungsdatei \"%s\" konnte nicht vollständig gelesen werden. Sie wurde als "
     u"\"%s\" aufbewahrt; die Einstellungen, die nicht gelesen werden konnten, haben ihre "
     u"Standardwerte."},
    {169,
     u"The settings file \"%s\" could not be read completely, and no copy of it could be kept. "
     u"The settings that could not be read have their default values; the file is not "
     u"overwritten.",
     u"Die Einstellungsdatei \"%s\" konnte nicht vollständig gelesen werden, und es konnte "
     u"keine Kopie von ihr aufbewahrt werden. Die Einstellungen, die nicht gelesen werden "
     u"konnten, haben ihre Standardwerte; die Datei wird nicht überschrieben."},
    {170,
     u"The settings could not be saved to the file \"%s\": %s",
     u"Die Einstellungen konnten nicht in der Datei \"%s\" gespeichert werden: %s"},
    {171,
     u"the file there could not be read completely, and no copy of it could be kept",
     u"die dortige Datei konnte nicht vollständig gelesen werden, und es konnte keine Kopie von "
     u"ihr aufbewahrt werden"},
    {172,
     u"The value of the variable \"%s\" nests more than %s parentheses, more than a formula "
     u"may. It is kept as text, but a formula that uses it fails.",
     u"Der Wert der Variablen \"%s\" schachtelt mehr als %s Klammern ineinander, mehr als eine "
     u"Formel darf. Er wird als Text aufbewahrt, aber eine Formel, die ihn verwendet, schlägt "
     u"fehl."},
    {173,
     u"Line 1 of the file \"%s\" is not the header of column names \"%s\"!",
     u"Zeile 1 der Datei \"%s\" ist nicht die Kopfzeile der Spaltennamen \"%s\"!"},
    {174,
     u"Line %s of the file \"%s\" has %s fields, not as many as the header!",
     u"Zeile %s der Datei \"%s\" hat %s Felder, nicht so viele wie die Kopfzeile!"},
    {175,
     u"Line %s of the file \"%s\" is one equation more than the system has unknowns (%s)!",
     u"Zeile %s der Datei \"%s\" ist eine Gleichung mehr, als das System Unbekannte hat (%s)!"},
    {176,
     u"Solving this system exactly needs numerators or denominators of more than %s digits, the "
     u"limit of the rational type. Choose the number type \"real\" for this system.",
     u"Die exakte Lösung dieses Systems braucht Zähler oder Nenner mit mehr als %s Ziffern, der "
     u"Grenze des rationalen Typs. Wählen Sie für dieses System den Zahlentyp \"reell\"."},
    {177, u"Stopped by the user.", u"Vom Benutzer gestoppt."},
    {178,
     u"The number at character position %d has an invalid format or is out of range: the "
     u"rational type takes integers and fractions such as 1/3 or -22/7, without a decimal "
     u"separator!",
     u"Die Zahl bei Zeichenposition %d hat ein ungültiges Format oder ist außerhalb des "
     u"zulässigen Bereichs: Der rationale Typ nimmt ganze Zahlen und Brüche wie 1/3 oder -22/7, "
     u"ohne Dezimaltrennzeichen!"},
    {179, u" (%d digits)", u" (%d Ziffern)"},
    {180,
     u"\"%s\" is neither a whole number nor a formula of whole numbers; enter for example 97, "
     u"2^127-1 or fact(30)+1.",
     u"\"%s\" ist weder eine ganze Zahl noch eine Formel aus ganzen Zahlen; geben Sie zum "
     u"Beispiel 97, 2^127-1 oder fact(30)+1 ein."},
    {181,
     u"Enter a start number: a whole number or a formula such as 2^127-1.",
     u"Geben Sie eine Startzahl ein: eine ganze Zahl oder eine Formel wie 2^127-1."},
    {182,
     u"\"%s\" is too large for the exact method. The exact method takes numbers up to %s digits "
     u"(below 2^128); use the probabilistic method for up to %s digits.",
     u"\"%s\" ist zu groß für das exakte Verfahren. Das exakte Verfahren nimmt Zahlen bis %s "
     u"Ziffern (unter 2^128); nehmen Sie das probabilistische Verfahren für bis zu %s Ziffern."},
    {183,
     u"\"%s\" is too large. The probabilistic method takes numbers up to %s digits (below 2^4160).",
     u"\"%s\" ist zu groß. Das probabilistische Verfahren nimmt Zahlen bis %s Ziffern "
     u"(unter 2^4160)."},
    {184,
     u"\"%s\" is too large. Prime factors and divisors are found for numbers up to %s digits "
     u"(below 2^128).",
     u"\"%s\" ist zu groß. Primfaktoren und Teiler werden für Zahlen bis %s Ziffern "
     u"(unter 2^128) bestimmt."},
    {185,
     u"The interval size \"%s\" is not allowed: it must be a whole number from 1 to %s.",
     u"Die Intervallgröße \"%s\" ist nicht zulässig: Sie muss eine ganze Zahl von 1 bis %s sein."},
    {186,
     u"Enter an interval size: a whole number from 1 to %s.",
     u"Geben Sie eine Intervallgröße ein: eine ganze Zahl von 1 bis %s."},
    {187,
     u"The start number must be 1 or more: 0 is not a prime number and has no prime factors.",
     u"Die Startzahl muss mindestens 1 sein: 0 ist keine Primzahl und hat keine Primfaktoren."},
    {188, u"Root of f%d", u"Nullstelle von f%d"},
    {189, u"Minimum of f%d", u"Minimum von f%d"},
    {190, u"Maximum of f%d", u"Maximum von f%d"},
    {191, u"Intersection of f%d and f%d", u"Schnittpunkt von f%d und f%d"},
};

// Dividing the size of the whole array by the size of one row gives 192 for slots 0 to 191, and it
// follows by itself when a row is added. This works only where the array's length is known, which
// is here, after its initializer. The cast turns the unsigned sizeof result into an int, so that
// loops with an int index compare like with like. kTextSlotCount is not derived from this value; a
// new slot has to be covered by both.
const int kUiTextRowCount = static_cast<int>(sizeof kUiTextRows / sizeof kUiTextRows[0]);

}  // namespace orv
