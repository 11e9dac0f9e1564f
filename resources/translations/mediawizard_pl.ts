<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pl">
<context>
    <name>TEngineManager</name>
    <message>
        <source>Fetching %1</source>
        <translation>Pobieranie: %1</translation>
    </message>
    <message>
        <source>Verifying the signature</source>
        <translation>Sprawdzanie podpisu</translation>
    </message>
    <message>
        <source>Checking %1</source>
        <translation>Sprawdzanie: %1</translation>
    </message>
    <message>
        <source>Installing</source>
        <translation>Instalowanie</translation>
    </message>
    <message>
        <source>Installed %1 %2 and deno %3.</source>
        <translation>Zainstalowano %1 %2 i deno %3.</translation>
    </message>
    <message>
        <source>Up to date: %1 %2 and deno %3.</source>
        <translation>Aktualne: %1 %2 i deno %3.</translation>
    </message>
    <message>
        <source>Rolled back to %1 %2 and deno %3.</source>
        <translation>Przywrócono %1 %2 i deno %3.</translation>
    </message>
    <message>
        <source>No download engine of the program&apos;s own is installed.</source>
        <translation>Nie zainstalowano własnego silnika pobierania programu.</translation>
    </message>
    <message>
        <source>No earlier download engine is kept to roll back to.</source>
        <translation>Nie zachowano wcześniejszego silnika pobierania, do którego można wrócić.</translation>
    </message>
</context>
<context>
    <name>TFormMain</name>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Pomoc</translation>
    </message>
    <message>
        <source>&amp;Log</source>
        <translation>&amp;Dziennik</translation>
    </message>
    <message>
        <source>&amp;Back</source>
        <translation>&amp;Wstecz</translation>
    </message>
    <message>
        <source>&amp;Next</source>
        <translation>Da&amp;lej</translation>
    </message>
    <message>
        <source>&amp;Convert</source>
        <translation>&amp;Konwertuj</translation>
    </message>
    <message>
        <source>&amp;Join Now</source>
        <translation>Połącz &amp;teraz</translation>
    </message>
    <message>
        <source>&amp;Finish</source>
        <translation>&amp;Zakończ</translation>
    </message>
    <message>
        <source>&amp;Download</source>
        <translation>Pobie&amp;rz</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>W&amp;yjdź</translation>
    </message>
    <message>
        <source>Canc&amp;el</source>
        <translation>&amp;Anuluj</translation>
    </message>
</context>
<context>
    <name>TPageController</name>
    <message>
        <source>Do you really want to cancel the downloading?</source>
        <translation>Czy na pewno przerwać pobieranie?</translation>
    </message>
    <message>
        <source>Welcome to %s! What do you want to do?</source>
        <translation>Witamy w %s! Co chcesz zrobić?</translation>
    </message>
    <message>
        <source>Select the file(s) you want to convert. Use &quot;Move Up&quot; and &quot;Move Down&quot; to change the order.</source>
        <translation>Wybierz pliki do konwersji. Przyciski „W górę” i „W dół” zmieniają kolejność.</translation>
    </message>
    <message>
        <source>Select an output mode and specify a path for the output files.</source>
        <translation>Wybierz format wyjściowy i folder na przekonwertowane pliki.</translation>
    </message>
    <message>
        <source>Conversion information.</source>
        <translation>Przebieg konwersji.</translation>
    </message>
    <message>
        <source>The conversion is finished.</source>
        <translation>Konwersja zakończona.</translation>
    </message>
    <message>
        <source>Copy a YouTube link from your browser address bar and Paste here</source>
        <translation>Skopiuj link do YouTube z paska adresu przeglądarki i wklej go tutaj</translation>
    </message>
    <message>
        <source>Downloading information.</source>
        <translation>Przebieg pobierania.</translation>
    </message>
    <message>
        <source>The downloading is finished.</source>
        <translation>Pobieranie zakończone.</translation>
    </message>
    <message>
        <source>Are you sure to cancel and go back?</source>
        <translation>Czy na pewno anulować i wrócić?</translation>
    </message>
    <message>
        <source>Are you sure to cancel?</source>
        <translation>Czy na pewno anulować?</translation>
    </message>
    <message>
        <source>Please add the video files you want to convert</source>
        <translation>Dodaj pliki wideo, które chcesz przekonwertować</translation>
    </message>
    <message>
        <source>Are you sure to quit now?</source>
        <translation>Czy na pewno zakończyć program?</translation>
    </message>
    <message>
        <source>Fail to create directory! Please check if output folder have the right format!</source>
        <translation>Nie udało się utworzyć folderu! Sprawdź, czy folder wyjściowy jest poprawnie podany.</translation>
    </message>
    <message>
        <source>Do you really want to cancel the conversion?</source>
        <translation>Czy na pewno przerwać konwersję?</translation>
    </message>
    <message>
        <source>Waiting...</source>
        <translation>Oczekiwanie...</translation>
    </message>
    <message>
        <source>Converting...</source>
        <translation>Konwertowanie...</translation>
    </message>
    <message>
        <source>Finish.</source>
        <translation>Gotowe.</translation>
    </message>
    <message>
        <source>Failed.</source>
        <translation>Błąd.</translation>
    </message>
    <message>
        <source>Output file:</source>
        <translation>Plik wyjściowy:</translation>
    </message>
    <message>
        <source>Current file:</source>
        <translation>Bieżący plik:</translation>
    </message>
    <message>
        <source>Paused.</source>
        <translation>Wstrzymano.</translation>
    </message>
    <message>
        <source>Downloads from today&apos;s sites need the current download engine (yt-dlp and deno, about 90 MB). Get it now?</source>
        <translation>Pobieranie z dzisiejszych witryn wymaga aktualnego programu pobierającego (yt-dlp i deno, około 90 MB). Pobrać go teraz?</translation>
    </message>
    <message>
        <source>Download engine (yt-dlp and deno)</source>
        <translation>Program pobierający (yt-dlp i deno)</translation>
    </message>
    <message>
        <source>Getting the download engine...</source>
        <translation>Pobieranie programu pobierającego...</translation>
    </message>
</context>
<context>
    <name>TRunJournal</name>
    <message>
        <source>The last conversion was interrupted: %1 of %2 files are done. Convert the remaining %3?</source>
        <translation>Ostatnia konwersja została przerwana. Gotowe pliki: %1 z %2. Przekonwertować pozostałe (%3)?</translation>
    </message>
    <message>
        <source>The last download was interrupted: %1 of %2 links are done. Download the remaining %3?</source>
        <translation>Ostatnie pobieranie zostało przerwane. Gotowe linki: %1 z %2. Pobrać pozostałe (%3)?</translation>
    </message>
</context>
<context>
    <name>TSourceList</name>
    <message>
        <source>Duration: %1</source>
        <translation>Czas trwania: %1</translation>
    </message>
    <message>
        <source>Bit rate: %1</source>
        <translation>Przepływność: %1</translation>
    </message>
    <message>
        <source>Audio Bit rate: %1</source>
        <translation>Przepływność dźwięku: %1</translation>
    </message>
    <message>
        <source>Dimension: %1 x %2</source>
        <translation>Rozdzielczość: %1 × %2</translation>
    </message>
    <message>
        <source>Audio Encoder: %1</source>
        <translation>Kodek dźwięku: %1</translation>
    </message>
    <message>
        <source>Duration is not preseted</source>
        <translation>nieznany</translation>
    </message>
    <message>
        <source>Bit rate is not preseted</source>
        <translation>nieznana</translation>
    </message>
</context>
<context>
    <name>mw::TConvertingPage</name>
    <message>
        <source>Name</source>
        <translation>Nazwa</translation>
    </message>
    <message>
        <source>Duration</source>
        <translation>Czas trwania</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Stan</translation>
    </message>
    <message>
        <source>Progress</source>
        <translation>Postęp</translation>
    </message>
    <message>
        <source>Path</source>
        <translation>Ścieżka</translation>
    </message>
    <message>
        <source>Current file:</source>
        <translation>Bieżący plik:</translation>
    </message>
    <message>
        <source>Estimated overall time:</source>
        <translation>Szacowany czas:</translation>
    </message>
    <message>
        <source>Elapsed time:</source>
        <translation>Upłynęło:</translation>
    </message>
    <message>
        <source>Time left:</source>
        <translation>Pozostało:</translation>
    </message>
    <message>
        <source>Overall Progress:</source>
        <translation>Postęp ogółem:</translation>
    </message>
    <message>
        <source>Post-Progress Options</source>
        <translation>Po zakończeniu</translation>
    </message>
    <message>
        <source>&amp;Play a sound when conversion is finished</source>
        <translation>Odtwórz &amp;sygnał po zakończeniu konwersji</translation>
    </message>
    <message>
        <source>&amp;Shut down the computer after all tasks are finished</source>
        <translation>Wyłą&amp;cz komputer po zakończeniu wszystkich zadań</translation>
    </message>
    <message>
        <source>P&amp;review</source>
        <translation>Pod&amp;gląd</translation>
    </message>
    <message>
        <source>Show the pictures being converted in a small window</source>
        <translation>Pokazuj konwertowane obrazy w małym oknie</translation>
    </message>
    <message>
        <source>Auto: as many as convert the files fastest on this computer</source>
        <translation>Automatycznie: tyle, ile ten komputer konwertuje najszybciej</translation>
    </message>
    <message>
        <source>Auto</source>
        <translation>Automatycznie</translation>
    </message>
    <message>
        <source>Con&amp;vert</source>
        <translation>Konwert&amp;uj</translation>
    </message>
    <message>
        <source>files at once</source>
        <translation>plików naraz</translation>
    </message>
    <message>
        <source>Width x Height</source>
        <translation>Szerokość x wysokość</translation>
    </message>
    <message>
        <source>Aspect Ratio</source>
        <translation>Proporcje obrazu</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Wstrzymaj</translation>
    </message>
    <message>
        <source>Hold the conversion; the times leave the pause out</source>
        <translation>Wstrzymaj konwersję; czas przerwy nie jest liczony</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>Wznów</translation>
    </message>
    <message>
        <source>Files</source>
        <translation>Pliki</translation>
    </message>
</context>
<context>
    <name>mw::TDownloadChoices</name>
    <message>
        <source>None</source>
        <translation>Brak</translation>
    </message>
    <message>
        <source>Audio onl&amp;y</source>
        <translation>&amp;Tylko dźwięk</translation>
    </message>
    <message>
        <source>Audio format</source>
        <translation>Format dźwięku</translation>
    </message>
    <message>
        <source>Original</source>
        <translation>Oryginalny</translation>
    </message>
    <message>
        <source>When a site asks to confirm that you are not a bot, the download engine
uses the cookies of this browser (sign in to the site there first).</source>
        <translation>Gdy strona prosi o potwierdzenie, że nie jesteś botem, mechanizm pobierania
używa plików cookie tej przeglądarki (najpierw zaloguj się w niej na stronie).</translation>
    </message>
    <message>
        <source>Wait for premieres and streams that have not begun</source>
        <translation>Czekaj na premiery i transmisje, które jeszcze się nie zaczęły</translation>
    </message>
    <message>
        <source>Otherwise such a link is skipped, with the time it starts.</source>
        <translation>W przeciwnym razie taki link zostaje pominięty, z podaniem godziny rozpoczęcia.</translation>
    </message>
    <message>
        <source>Audio language:</source>
        <translation>Język dźwięku:</translation>
    </message>
    <message>
        <source>Coo&amp;kies from:</source>
        <translation>Coo&amp;kies z:</translation>
    </message>
    <message>
        <source>Record live streams</source>
        <translation>Nagrywaj transmisje na żywo</translation>
    </message>
    <message>
        <source>A live stream is recorded until you stop it (at most 12 hours).
Otherwise such a link is skipped.</source>
        <translation>Transmisja na żywo jest nagrywana, dopóki jej nie zatrzymasz (najwyżej 12 godzin).
W przeciwnym razie taki link jest pomijany.</translation>
    </message>
</context>
<context>
    <name>mw::TDownloadPagesView</name>
    <message>
        <source>&amp;Paste</source>
        <translation>Wkl&amp;ej</translation>
    </message>
    <message>
        <source>&amp;Remove</source>
        <translation>&amp;Usuń</translation>
    </message>
    <message>
        <source>&amp;Empty</source>
        <translation>Wy&amp;czyść</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>Wznów</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Wstrzymaj</translation>
    </message>
    <message>
        <source>This video is part of a playlist. Download the whole playlist, or only this video?</source>
        <translation>Ten film jest częścią playlisty. Pobrać całą playlistę czy tylko ten film?</translation>
    </message>
    <message>
        <source>The whole playlist</source>
        <translation>Całą playlistę</translation>
    </message>
    <message>
        <source>Only this video</source>
        <translation>Tylko ten film</translation>
    </message>
    <message>
        <source>Add the video of this playlist?</source>
        <translation>Dodać film z tej playlisty?</translation>
    </message>
    <message numerus="yes">
        <source>Add the %n videos of this playlist?</source>
        <translation>
            <numerusform>Dodać %n film z tej playlisty?</numerusform>
            <numerusform>Dodać %n filmy z tej playlisty?</numerusform>
            <numerusform>Dodać %n filmów z tej playlisty?</numerusform>
        </translation>
    </message>
    <message>
        <source>The list has more than %1 videos; the first %1 are taken.</source>
        <translation>Lista ma więcej niż %1 filmów; pobieranych jest pierwszych %1.</translation>
    </message>
</context>
<context>
    <name>mw::TDownloadingPage</name>
    <message>
        <source>Name</source>
        <translation>Nazwa</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Stan</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Rozmiar</translation>
    </message>
    <message>
        <source>Speed</source>
        <translation>Szybkość</translation>
    </message>
    <message>
        <source>Progress</source>
        <translation>Postęp</translation>
    </message>
    <message>
        <source>URL</source>
        <translation>Link</translation>
    </message>
    <message>
        <source>Current file:</source>
        <translation>Bieżący plik:</translation>
    </message>
    <message>
        <source>Status:</source>
        <translation>Stan:</translation>
    </message>
    <message>
        <source>Speed:</source>
        <translation>Szybkość:</translation>
    </message>
    <message>
        <source>Elapsed time:</source>
        <translation>Upłynęło:</translation>
    </message>
    <message>
        <source>Time left:</source>
        <translation>Pozostało:</translation>
    </message>
    <message>
        <source>Quality:</source>
        <translation>Jakość:</translation>
    </message>
    <message>
        <source>Progress:</source>
        <translation>Postęp:</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Wstrzymaj</translation>
    </message>
    <message>
        <source>Downloads</source>
        <translation>Pobierane pliki</translation>
    </message>
    <message>
        <source>Stop recording</source>
        <translation>Zatrzymaj nagrywanie</translation>
    </message>
</context>
<context>
    <name>mw::TFilePage</name>
    <message>
        <source>All Supported Formats</source>
        <translation>Wszystkie obsługiwane formaty</translation>
    </message>
    <message>
        <source>All Video Formats (all types)</source>
        <translation>Wszystkie formaty wideo (wszystkie typy)</translation>
    </message>
    <message>
        <source>All Audio Formats (all types)</source>
        <translation>Wszystkie formaty dźwięku (wszystkie typy)</translation>
    </message>
    <message>
        <source>All Files</source>
        <translation>Wszystkie pliki</translation>
    </message>
    <message>
        <source>&amp;Add File(s)...</source>
        <translation>Dodaj pl&amp;iki...</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>&amp;Usuń</translation>
    </message>
    <message>
        <source>&amp;Clear</source>
        <translation>Wy&amp;czyść</translation>
    </message>
    <message>
        <source>&amp;Move Up</source>
        <translation>W &amp;górę</translation>
    </message>
    <message>
        <source>M&amp;ove Down</source>
        <translation>W d&amp;ół</translation>
    </message>
    <message>
        <source>&amp;Play</source>
        <translation>&amp;Odtwórz</translation>
    </message>
    <message>
        <source>C&amp;rop &amp;&amp; Trim</source>
        <translation>&amp;Kadruj i przytnij</translation>
    </message>
    <message>
        <source>Not a media file</source>
        <translation>To nie jest plik multimedialny</translation>
    </message>
    <message>
        <source>No player for this type of file is installed.</source>
        <translation>Nie zainstalowano odtwarzacza dla tego typu plików.</translation>
    </message>
    <message>
        <source>Files</source>
        <translation>Pliki</translation>
    </message>
</context>
<context>
    <name>mw::TFormAbout</name>
    <message>
        <source>About %1</source>
        <translation>O programie %1</translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation>Wersja %1</translation>
    </message>
    <message>
        <source>Web site:</source>
        <translation>Strona WWW:</translation>
    </message>
    <message>
        <source>Support:</source>
        <translation>Pomoc techniczna:</translation>
    </message>
    <message>
        <source>Update download engine</source>
        <translation>Zaktualizuj program pobierający</translation>
    </message>
    <message>
        <source>Click &quot;Updates...&quot; to look for a newer version.
The download page opens in your web browser.</source>
        <translation>Kliknij „Aktualizacje...”, aby poszukać nowszej wersji.
Strona pobierania otworzy się w przeglądarce.</translation>
    </message>
    <message>
        <source>&amp;Updates...</source>
        <translation>&amp;Aktualizacje...</translation>
    </message>
    <message>
        <source>Product information</source>
        <translation>Informacje o produkcie</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>Updating...</source>
        <translation>Aktualizowanie...</translation>
    </message>
    <message>
        <source>&amp;Language:</source>
        <translation>&amp;Język:</translation>
    </message>
    <message>
        <source>System default</source>
        <translation>Jak w systemie</translation>
    </message>
    <message>
        <source>The language changes at the next start.</source>
        <translation>Język zmieni się przy następnym uruchomieniu.</translation>
    </message>
    <message>
        <source>Update now</source>
        <translation>Aktualizuj teraz</translation>
    </message>
    <message>
        <source>Roll back</source>
        <translation>Przywróć poprzedni</translation>
    </message>
    <message>
        <source>Keep the download engine up to date</source>
        <translation>Utrzymuj program pobierający w aktualnej wersji</translation>
    </message>
    <message>
        <source>Channel:</source>
        <translation>Kanał:</translation>
    </message>
    <message>
        <source>%1 %2, %3, channel %4
deno %5</source>
        <translation>%1 %2, %3, kanał %4
deno %5</translation>
    </message>
    <message>
        <source>The program&apos;s own engine is not installed.</source>
        <translation>Własny program pobierający nie jest zainstalowany.</translation>
    </message>
    <message>
        <source>Last check: never</source>
        <translation>Ostatnie sprawdzenie: nigdy</translation>
    </message>
    <message>
        <source>Last check: today</source>
        <translation>Ostatnie sprawdzenie: dzisiaj</translation>
    </message>
    <message>
        <source>Last check: 1 day ago</source>
        <translation>Ostatnie sprawdzenie: 1 dzień temu</translation>
    </message>
    <message numerus="yes">
        <source>Last check: %n days ago</source>
        <translation>
            <numerusform>Ostatnie sprawdzenie: %n dzień temu</numerusform>
            <numerusform>Ostatnie sprawdzenie: %n dni temu</numerusform>
            <numerusform>Ostatnie sprawdzenie: %n dni temu</numerusform>
        </translation>
    </message>
    <message>
        <source>An update of the download engine is running.</source>
        <translation>Trwa aktualizacja programu pobierającego.</translation>
    </message>
    <message>
        <source>Rolling back...</source>
        <translation>Przywracanie...</translation>
    </message>
</context>
<context>
    <name>mw::TFormFailedAddFile</name>
    <message>
        <source>Failed to Add Files</source>
        <translation>Nie udało się dodać plików</translation>
    </message>
    <message>
        <source>Failed to add the following files. The converter might not support the file type or might not support the codec that was used to compress the file. Click &quot;More Information&quot; to view a list of supported file types and releavant codecs.</source>
        <translation>Nie udało się dodać następujących plików. Konwerter może nie obsługiwać tego typu pliku lub kodeka, którym plik skompresowano. Kliknij „Więcej informacji”, aby zobaczyć listę obsługiwanych typów plików i kodeków.</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Plik</translation>
    </message>
    <message>
        <source>More Information...</source>
        <translation>Więcej informacji...</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Zamknij</translation>
    </message>
</context>
<context>
    <name>mw::TFormLog</name>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Delete Log</source>
        <translation>&amp;Usuń dziennik</translation>
    </message>
    <message>
        <source>&amp;Save Log...</source>
        <translation>&amp;Zapisz dziennik...</translation>
    </message>
    <message>
        <source>Log</source>
        <translation>Dziennik</translation>
    </message>
</context>
<context>
    <name>mw::TFormMain</name>
    <message>
        <source>Minimise</source>
        <translation>Minimalizuj</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Zamknij</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Wyjdź</translation>
    </message>
    <message>
        <source>Help Content</source>
        <translation>Spis treści pomocy</translation>
    </message>
    <message>
        <source>How Tos &amp;&amp; Tutorial Videos...</source>
        <translation>Poradniki &amp;&amp; filmy...</translation>
    </message>
    <message>
        <source>Home Page...</source>
        <translation>Strona domowa...</translation>
    </message>
    <message>
        <source>More Free Tools...</source>
        <translation>Więcej darmowych programów...</translation>
    </message>
    <message>
        <source>Check for Updates...</source>
        <translation>Sprawdź aktualizacje...</translation>
    </message>
    <message>
        <source>Contact Technical Support...</source>
        <translation>Kontakt z pomocą techniczną...</translation>
    </message>
    <message>
        <source>About</source>
        <translation>O programie</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Tak</translation>
    </message>
    <message>
        <source>Not now</source>
        <translation>Nie teraz</translation>
    </message>
</context>
<context>
    <name>mw::TFormShutdown</name>
    <message>
        <source>Shutdown</source>
        <translation>Wyłączanie</translation>
    </message>
    <message>
        <source>Warning!</source>
        <translation>Uwaga!</translation>
    </message>
    <message>
        <source>If you don&apos;t press cancel now, 
%1
will shut down the computer.</source>
        <translation>Jeśli teraz nie klikniesz Anuluj,
%1
wyłączy komputer.</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Anuluj</translation>
    </message>
</context>
<context>
    <name>mw::TFormYouTubeHQ</name>
    <message>
        <source>Prefer YouTube high quality</source>
        <translation>Preferuj wysoką jakość YouTube</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Typ</translation>
    </message>
    <message>
        <source>Format</source>
        <translation>Format</translation>
    </message>
    <message>
        <source>Video</source>
        <translation>Wideo</translation>
    </message>
    <message>
        <source>Audio</source>
        <translation>Dźwięk</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Anuluj</translation>
    </message>
</context>
<context>
    <name>mw::TLinkPage</name>
    <message>
        <source>&amp;Paste</source>
        <translation>Wkl&amp;ej</translation>
    </message>
    <message>
        <source>&amp;Remove</source>
        <translation>&amp;Usuń</translation>
    </message>
    <message>
        <source>E&amp;mpty</source>
        <translation>Wy&amp;czyść</translation>
    </message>
    <message>
        <source>&amp;Output directory:</source>
        <translation>F&amp;older wyjściowy:</translation>
    </message>
    <message>
        <source>&amp;Select...</source>
        <translation>Prze&amp;glądaj...</translation>
    </message>
    <message>
        <source>Prefer YouTube high &amp;quality</source>
        <translation>Wysoka &amp;jakość YouTube</translation>
    </message>
    <message>
        <source>Co&amp;nfig...</source>
        <translation>Ustawie&amp;nia...</translation>
    </message>
    <message>
        <source>Automatic</source>
        <translation>Automatycznie</translation>
    </message>
    <message>
        <source>Built-in</source>
        <translation>Wbudowany</translation>
    </message>
    <message>
        <source>Automatic: yt-dlp when it is installed, else the built-in downloader.
yt-dlp also takes links of other sites.</source>
        <translation>Automatycznie: yt-dlp, jeśli jest zainstalowany, w przeciwnym razie wbudowany program.
yt-dlp przyjmuje też linki do innych stron.</translation>
    </message>
    <message>
        <source>Download &amp;with:</source>
        <translation>Pobieraj pr&amp;zez:</translation>
    </message>
    <message>
        <source>Links</source>
        <translation>Linki</translation>
    </message>
    <message>
        <source>yt-dlp only: the built-in downloader takes one link at a time</source>
        <translation>Tylko yt-dlp: wbudowany program pobiera jeden link naraz</translation>
    </message>
    <message>
        <source>Downlo&amp;ad</source>
        <translation>Po&amp;bieraj linki po</translation>
    </message>
    <message>
        <source>links at once</source>
        <translation>naraz</translation>
    </message>
</context>
<context>
    <name>mw::TModePage</name>
    <message>
        <source>&amp;Download video from YouTube</source>
        <translation>Pobierz &amp;film z YouTube</translation>
    </message>
    <message>
        <source>&amp;Convert audio/video (previously downloaded) from file</source>
        <translation>&amp;Konwertuj dźwięk lub wideo z pliku</translation>
    </message>
</context>
<context>
    <name>mw::TOutputPageView</name>
    <message>
        <source>&amp;Output directory:</source>
        <translation>F&amp;older wyjściowy:</translation>
    </message>
    <message>
        <source>&amp;Select...</source>
        <translation>Prze&amp;glądaj...</translation>
    </message>
    <message>
        <source>Convert to:</source>
        <translation>Konwertuj do:</translation>
    </message>
    <message>
        <source>Preset:</source>
        <translation>Profil:</translation>
    </message>
    <message>
        <source>Presets</source>
        <translation>Profile</translation>
    </message>
    <message>
        <source>Even out loudness (EBU R128)</source>
        <translation>Wyrównaj głośność (EBU R128)</translation>
    </message>
    <message>
        <source>Loudness target</source>
        <translation>Docelowa głośność</translation>
    </message>
    <message>
        <source>−16 LUFS (web, music)</source>
        <translation>−16 LUFS (internet, muzyka)</translation>
    </message>
    <message>
        <source>−23 LUFS (broadcast)</source>
        <translation>−23 LUFS (nadawanie)</translation>
    </message>
    <message>
        <source>Video</source>
        <translation>Wideo</translation>
    </message>
    <message>
        <source>Device</source>
        <translation>Urządzenie</translation>
    </message>
    <message>
        <source>Audio</source>
        <translation>Audio</translation>
    </message>
</context>
<context>
    <name>mw::TPreviewWindow</name>
    <message>
        <source>Close the preview (Esc)</source>
        <translation>Zamknij podgląd (Esc)</translation>
    </message>
</context>
<context>
    <name>mw::TSummaryPage</name>
    <message>
        <source>%s has finished the conversion.</source>
        <translation>Program %s zakończył konwersję.</translation>
    </message>
    <message>
        <source>%s has finished the downloading.</source>
        <translation>Program %s zakończył pobieranie.</translation>
    </message>
    <message>
        <source>Summary</source>
        <translation>Podsumowanie</translation>
    </message>
    <message>
        <source>Total files:</source>
        <translation>Plików łącznie:</translation>
    </message>
    <message>
        <source>Successed:</source>
        <translation>Udane:</translation>
    </message>
    <message>
        <source>Failed:</source>
        <translation>Nieudane:</translation>
    </message>
    <message>
        <source>To convert other files, click &quot;Finish&quot;. Click &quot;Exit&quot; to quit %s.</source>
        <translation>Aby przekonwertować inne pliki, kliknij „Zakończ”. Kliknij „Wyjdź”, aby zamknąć %s.</translation>
    </message>
    <message>
        <source>Open folder</source>
        <translation>Otwórz folder</translation>
    </message>
    <message>
        <source>&amp;Convert the downloaded file(s) now! </source>
        <translation>&amp;Konwertuj pobrane pliki teraz! </translation>
    </message>
</context>
</TS>
