<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>TEngineManager</name>
    <message>
        <source>Fetching %1</source>
        <translation>%1 wird geholt</translation>
    </message>
    <message>
        <source>Verifying the signature</source>
        <translation>Signatur wird geprüft</translation>
    </message>
    <message>
        <source>Checking %1</source>
        <translation>%1 wird geprüft</translation>
    </message>
    <message>
        <source>Installing</source>
        <translation>Wird installiert</translation>
    </message>
    <message>
        <source>Installed %1 %2 and deno %3.</source>
        <translation>%1 %2 und deno %3 sind installiert.</translation>
    </message>
    <message>
        <source>Up to date: %1 %2 and deno %3.</source>
        <translation>Aktuell: %1 %2 und deno %3.</translation>
    </message>
    <message>
        <source>Rolled back to %1 %2 and deno %3.</source>
        <translation>Zurück zu %1 %2 und deno %3.</translation>
    </message>
    <message>
        <source>No download engine of the program&apos;s own is installed.</source>
        <translation>Es ist kein eigenes Download-Programm installiert.</translation>
    </message>
    <message>
        <source>No earlier download engine is kept to roll back to.</source>
        <translation>Es ist kein früheres Download-Programm zum Zurückkehren vorhanden.</translation>
    </message>
</context>
<context>
    <name>TFormMain</name>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>&amp;Log</source>
        <translation>Pro&amp;tokoll</translation>
    </message>
    <message>
        <source>&amp;Back</source>
        <translation>&amp;Zurück</translation>
    </message>
    <message>
        <source>&amp;Next</source>
        <translation>&amp;Weiter</translation>
    </message>
    <message>
        <source>&amp;Convert</source>
        <translation>&amp;Konvertieren</translation>
    </message>
    <message>
        <source>&amp;Join Now</source>
        <translation>&amp;Jetzt verbinden</translation>
    </message>
    <message>
        <source>&amp;Finish</source>
        <translation>&amp;Fertig</translation>
    </message>
    <message>
        <source>&amp;Download</source>
        <translation>Herunter&amp;laden</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>Canc&amp;el</source>
        <translation>&amp;Abbrechen</translation>
    </message>
</context>
<context>
    <name>TPageController</name>
    <message>
        <source>Do you really want to cancel the downloading?</source>
        <translation>Möchten Sie das Herunterladen wirklich abbrechen?</translation>
    </message>
    <message>
        <source>Welcome to %s! What do you want to do?</source>
        <translation>Willkommen bei %s! Was möchten Sie tun?</translation>
    </message>
    <message>
        <source>Select the file(s) you want to convert. Use &quot;Move Up&quot; and &quot;Move Down&quot; to change the order.</source>
        <translation>Wählen Sie die Datei(en) aus, die Sie konvertieren möchten. Mit „Nach oben“ und „Nach unten“ ändern Sie die Reihenfolge.</translation>
    </message>
    <message>
        <source>Select an output mode and specify a path for the output files.</source>
        <translation>Wählen Sie ein Ausgabeformat und einen Ordner für die Ausgabedateien.</translation>
    </message>
    <message>
        <source>Conversion information.</source>
        <translation>Informationen zur Konvertierung.</translation>
    </message>
    <message>
        <source>The conversion is finished.</source>
        <translation>Die Konvertierung ist abgeschlossen.</translation>
    </message>
    <message>
        <source>Copy a YouTube link from your browser address bar and Paste here</source>
        <translation>Kopieren Sie einen YouTube-Link aus der Adressleiste Ihres Browsers und fügen Sie ihn hier ein</translation>
    </message>
    <message>
        <source>Downloading information.</source>
        <translation>Informationen zum Herunterladen.</translation>
    </message>
    <message>
        <source>The downloading is finished.</source>
        <translation>Das Herunterladen ist abgeschlossen.</translation>
    </message>
    <message>
        <source>Are you sure to cancel and go back?</source>
        <translation>Möchten Sie wirklich abbrechen und zurückgehen?</translation>
    </message>
    <message>
        <source>Are you sure to cancel?</source>
        <translation>Möchten Sie wirklich abbrechen?</translation>
    </message>
    <message>
        <source>Please add the video files you want to convert</source>
        <translation>Bitte fügen Sie die Videodateien hinzu, die Sie konvertieren möchten</translation>
    </message>
    <message>
        <source>Are you sure to quit now?</source>
        <translation>Möchten Sie das Programm jetzt wirklich beenden?</translation>
    </message>
    <message>
        <source>Fail to create directory! Please check if output folder have the right format!</source>
        <translation>Der Ordner konnte nicht angelegt werden! Bitte prüfen Sie, ob der Ausgabeordner richtig angegeben ist.</translation>
    </message>
    <message>
        <source>Do you really want to cancel the conversion?</source>
        <translation>Möchten Sie die Konvertierung wirklich abbrechen?</translation>
    </message>
    <message>
        <source>Waiting...</source>
        <translation>Wartet...</translation>
    </message>
    <message>
        <source>Converting...</source>
        <translation>Wird konvertiert...</translation>
    </message>
    <message>
        <source>Finish.</source>
        <translation>Fertig.</translation>
    </message>
    <message>
        <source>Failed.</source>
        <translation>Fehlgeschlagen.</translation>
    </message>
    <message>
        <source>Output file:</source>
        <translation>Ausgabedatei:</translation>
    </message>
    <message>
        <source>Current file:</source>
        <translation>Aktuelle Datei:</translation>
    </message>
    <message>
        <source>Paused.</source>
        <translation>Angehalten.</translation>
    </message>
    <message>
        <source>Downloads from today&apos;s sites need the current download engine (yt-dlp and deno, about 90 MB). Get it now?</source>
        <translation>Downloads von heutigen Websites brauchen das aktuelle Download-Programm (yt-dlp und deno, etwa 90 MB). Jetzt herunterladen?</translation>
    </message>
    <message>
        <source>Download engine (yt-dlp and deno)</source>
        <translation>Download-Programm (yt-dlp und deno)</translation>
    </message>
    <message>
        <source>Getting the download engine...</source>
        <translation>Download-Programm wird geholt...</translation>
    </message>
</context>
<context>
    <name>TRunJournal</name>
    <message>
        <source>The last conversion was interrupted: %1 of %2 files are done. Convert the remaining %3?</source>
        <translation>Die letzte Konvertierung wurde unterbrochen: %1 von %2 Dateien sind fertig. Die übrigen %3 jetzt konvertieren?</translation>
    </message>
    <message>
        <source>The last download was interrupted: %1 of %2 links are done. Download the remaining %3?</source>
        <translation>Der letzte Download wurde unterbrochen: %1 von %2 Links sind fertig. Die übrigen %3 jetzt herunterladen?</translation>
    </message>
</context>
<context>
    <name>TSourceList</name>
    <message>
        <source>Duration: %1</source>
        <translation>Dauer: %1</translation>
    </message>
    <message>
        <source>Bit rate: %1</source>
        <translation>Bitrate: %1</translation>
    </message>
    <message>
        <source>Audio Bit rate: %1</source>
        <translation>Audio-Bitrate: %1</translation>
    </message>
    <message>
        <source>Dimension: %1 x %2</source>
        <translation>Bildgröße: %1 × %2</translation>
    </message>
    <message>
        <source>Audio Encoder: %1</source>
        <translation>Audio-Codec: %1</translation>
    </message>
    <message>
        <source>Duration is not preseted</source>
        <translation>unbekannt</translation>
    </message>
    <message>
        <source>Bit rate is not preseted</source>
        <translation>unbekannt</translation>
    </message>
</context>
<context>
    <name>mw::TConvertingPage</name>
    <message>
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Current file:</source>
        <translation>Aktuelle Datei:</translation>
    </message>
    <message>
        <source>Estimated overall time:</source>
        <translation>Geschätzte Dauer:</translation>
    </message>
    <message>
        <source>Elapsed time:</source>
        <translation>Vergangene Zeit:</translation>
    </message>
    <message>
        <source>Time left:</source>
        <translation>Verbleibende Zeit:</translation>
    </message>
    <message>
        <source>Overall Progress:</source>
        <translation>Gesamtfortschritt:</translation>
    </message>
    <message>
        <source>Post-Progress Options</source>
        <translation>Nach Abschluss</translation>
    </message>
    <message>
        <source>&amp;Play a sound when conversion is finished</source>
        <translation>Nach der Konvertierung einen Ton &amp;spielen</translation>
    </message>
    <message>
        <source>&amp;Shut down the computer after all tasks are finished</source>
        <translation>Computer nach Abschluss aller Aufgaben he&amp;runterfahren</translation>
    </message>
    <message>
        <source>P&amp;review</source>
        <translation>&amp;Vorschau</translation>
    </message>
    <message>
        <source>Show the pictures being converted in a small window</source>
        <translation>Die Bilder, die gerade konvertiert werden, in einem kleinen Fenster zeigen</translation>
    </message>
    <message>
        <source>Auto: as many as convert the files fastest on this computer</source>
        <translation>Automatisch: so viele, wie auf diesem Computer am schnellsten konvertieren</translation>
    </message>
    <message>
        <source>Auto</source>
        <translation>Automatisch</translation>
    </message>
    <message>
        <source>Con&amp;vert</source>
        <translation>&amp;Konvertiere</translation>
    </message>
    <message>
        <source>files at once</source>
        <translation>Dateien gleichzeitig</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Duration</source>
        <translation>Dauer</translation>
    </message>
    <message>
        <source>Progress</source>
        <translation>Fortschritt</translation>
    </message>
    <message>
        <source>Path</source>
        <translation>Pfad</translation>
    </message>
    <message>
        <source>Width x Height</source>
        <translation>Breite x Höhe</translation>
    </message>
    <message>
        <source>Aspect Ratio</source>
        <translation>Seitenverhältnis</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>Hold the conversion; the times leave the pause out</source>
        <translation>Die Konvertierung anhalten; die Zeiten rechnen die Pause nicht mit</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>Fortsetzen</translation>
    </message>
    <message>
        <source>Files</source>
        <translation>Dateien</translation>
    </message>
</context>
<context>
    <name>mw::TDownloadChoices</name>
    <message>
        <source>None</source>
        <translation>Keiner</translation>
    </message>
    <message>
        <source>Audio onl&amp;y</source>
        <translation>&amp;Nur Audio</translation>
    </message>
    <message>
        <source>Audio format</source>
        <translation>Audioformat</translation>
    </message>
    <message>
        <source>Original</source>
        <translation>Original</translation>
    </message>
    <message>
        <source>When a site asks to confirm that you are not a bot, the download engine
uses the cookies of this browser (sign in to the site there first).</source>
        <translation>Wenn eine Seite bestätigt haben will, dass Sie kein Bot sind, nimmt das Download-Programm
die Cookies dieses Browsers (melden Sie sich dort zuerst auf der Seite an).</translation>
    </message>
    <message>
        <source>Wait for premieres and streams that have not begun</source>
        <translation>Auf Premieren und noch nicht begonnene Streams warten</translation>
    </message>
    <message>
        <source>Otherwise such a link is skipped, with the time it starts.</source>
        <translation>Sonst wird ein solcher Link übersprungen und seine Startzeit angezeigt.</translation>
    </message>
    <message>
        <source>Audio language:</source>
        <translation>Audiosprache:</translation>
    </message>
    <message>
        <source>Coo&amp;kies from:</source>
        <translation>Coo&amp;kies aus:</translation>
    </message>
    <message>
        <source>Record live streams</source>
        <translation>Live-Streams aufnehmen</translation>
    </message>
    <message>
        <source>A live stream is recorded until you stop it (at most 12 hours).
Otherwise such a link is skipped.</source>
        <translation>Ein Live-Stream wird aufgenommen, bis Sie die Aufnahme beenden (höchstens 12 Stunden).
Andernfalls wird ein solcher Link übersprungen.</translation>
    </message>
</context>
<context>
    <name>mw::TDownloadPagesView</name>
    <message>
        <source>&amp;Paste</source>
        <translation>&amp;Einfügen</translation>
    </message>
    <message>
        <source>&amp;Remove</source>
        <translation>Ent&amp;fernen</translation>
    </message>
    <message>
        <source>&amp;Empty</source>
        <translation>&amp;Leeren</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>Fortsetzen</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>This video is part of a playlist. Download the whole playlist, or only this video?</source>
        <translation>Dieses Video gehört zu einer Playlist. Die ganze Playlist herunterladen oder nur dieses Video?</translation>
    </message>
    <message>
        <source>The whole playlist</source>
        <translation>Die ganze Playlist</translation>
    </message>
    <message>
        <source>Only this video</source>
        <translation>Nur dieses Video</translation>
    </message>
    <message>
        <source>Add the video of this playlist?</source>
        <translation>Das Video dieser Playlist hinzufügen?</translation>
    </message>
    <message numerus="yes">
        <source>Add the %n videos of this playlist?</source>
        <translation>
            <numerusform>Das %n Video dieser Playlist hinzufügen?</numerusform>
            <numerusform>Die %n Videos dieser Playlist hinzufügen?</numerusform>
        </translation>
    </message>
    <message>
        <source>The list has more than %1 videos; the first %1 are taken.</source>
        <translation>Die Liste hat mehr als %1 Videos; die ersten %1 werden übernommen.</translation>
    </message>
</context>
<context>
    <name>mw::TDownloadingPage</name>
    <message>
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Quality:</source>
        <translation>Qualität:</translation>
    </message>
    <message>
        <source>Progress:</source>
        <translation>Fortschritt:</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Größe</translation>
    </message>
    <message>
        <source>Speed</source>
        <translation>Geschwindigkeit</translation>
    </message>
    <message>
        <source>Progress</source>
        <translation>Fortschritt</translation>
    </message>
    <message>
        <source>URL</source>
        <translation>URL</translation>
    </message>
    <message>
        <source>Current file:</source>
        <translation>Aktuelle Datei:</translation>
    </message>
    <message>
        <source>Status:</source>
        <translation>Status:</translation>
    </message>
    <message>
        <source>Speed:</source>
        <translation>Geschwindigkeit:</translation>
    </message>
    <message>
        <source>Elapsed time:</source>
        <translation>Vergangene Zeit:</translation>
    </message>
    <message>
        <source>Time left:</source>
        <translation>Verbleibende Zeit:</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>Downloads</source>
        <translation>Downloads</translation>
    </message>
    <message>
        <source>Stop recording</source>
        <translation>Aufnahme beenden</translation>
    </message>
</context>
<context>
    <name>mw::TFilePage</name>
    <message>
        <source>All Supported Formats</source>
        <translation>Alle unterstützten Formate</translation>
    </message>
    <message>
        <source>All Video Formats (all types)</source>
        <translation>Alle Videoformate (alle Typen)</translation>
    </message>
    <message>
        <source>All Audio Formats (all types)</source>
        <translation>Alle Audioformate (alle Typen)</translation>
    </message>
    <message>
        <source>All Files</source>
        <translation>Alle Dateien</translation>
    </message>
    <message>
        <source>Not a media file</source>
        <translation>Keine Mediendatei</translation>
    </message>
    <message>
        <source>No player for this type of file is installed.</source>
        <translation>Für diesen Dateityp ist kein Abspielprogramm installiert.</translation>
    </message>
    <message>
        <source>&amp;Add File(s)...</source>
        <translation>Datei(en) hinzu&amp;fügen...</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>&amp;Löschen</translation>
    </message>
    <message>
        <source>&amp;Clear</source>
        <translation>Alle entfe&amp;rnen</translation>
    </message>
    <message>
        <source>&amp;Move Up</source>
        <translation>Nach &amp;oben</translation>
    </message>
    <message>
        <source>M&amp;ove Down</source>
        <translation>Nach &amp;unten</translation>
    </message>
    <message>
        <source>&amp;Play</source>
        <translation>Abs&amp;pielen</translation>
    </message>
    <message>
        <source>C&amp;rop &amp;&amp; Trim</source>
        <translation>&amp;Zuschneiden &amp;&amp; Kürzen</translation>
    </message>
    <message>
        <source>Files</source>
        <translation>Dateien</translation>
    </message>
</context>
<context>
    <name>mw::TFormAbout</name>
    <message>
        <source>About %1</source>
        <translation>Über %1</translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation>Version %1</translation>
    </message>
    <message>
        <source>Web site:</source>
        <translation>Website:</translation>
    </message>
    <message>
        <source>Support:</source>
        <translation>Support:</translation>
    </message>
    <message>
        <source>Update download engine</source>
        <translation>Download-Programm aktualisieren</translation>
    </message>
    <message>
        <source>Click &quot;Updates...&quot; to look for a newer version.
The download page opens in your web browser.</source>
        <translation>Klicken Sie auf „Aktualisierungen...“, um nach einer neueren Version zu suchen.
Die Download-Seite öffnet sich in Ihrem Webbrowser.</translation>
    </message>
    <message>
        <source>&amp;Updates...</source>
        <translation>&amp;Aktualisierungen...</translation>
    </message>
    <message>
        <source>Product information</source>
        <translation>Produktinformationen</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>Updating...</source>
        <translation>Wird aktualisiert...</translation>
    </message>
    <message>
        <source>&amp;Language:</source>
        <translation>&amp;Sprache:</translation>
    </message>
    <message>
        <source>System default</source>
        <translation>Systemvorgabe</translation>
    </message>
    <message>
        <source>The language changes at the next start.</source>
        <translation>Die Sprache wechselt beim nächsten Start.</translation>
    </message>
    <message>
        <source>Update now</source>
        <translation>Jetzt aktualisieren</translation>
    </message>
    <message>
        <source>Roll back</source>
        <translation>Zurücksetzen</translation>
    </message>
    <message>
        <source>Keep the download engine up to date</source>
        <translation>Download-Programm aktuell halten</translation>
    </message>
    <message>
        <source>Channel:</source>
        <translation>Kanal:</translation>
    </message>
    <message>
        <source>%1 %2, %3, channel %4
deno %5</source>
        <translation>%1 %2, %3, Kanal %4
deno %5</translation>
    </message>
    <message>
        <source>The program&apos;s own engine is not installed.</source>
        <translation>Das programmeigene Download-Programm ist nicht installiert.</translation>
    </message>
    <message>
        <source>Last check: never</source>
        <translation>Letzte Prüfung: nie</translation>
    </message>
    <message>
        <source>Last check: today</source>
        <translation>Letzte Prüfung: heute</translation>
    </message>
    <message>
        <source>Last check: 1 day ago</source>
        <translation>Letzte Prüfung: vor 1 Tag</translation>
    </message>
    <message numerus="yes">
        <source>Last check: %n days ago</source>
        <translation>
            <numerusform>Letzte Prüfung: vor %n Tag</numerusform>
            <numerusform>Letzte Prüfung: vor %n Tagen</numerusform>
        </translation>
    </message>
    <message>
        <source>An update of the download engine is running.</source>
        <translation>Eine Aktualisierung des Download-Programms läuft bereits.</translation>
    </message>
    <message>
        <source>Rolling back...</source>
        <translation>Wird zurückgesetzt...</translation>
    </message>
</context>
<context>
    <name>mw::TFormFailedAddFile</name>
    <message>
        <source>Failed to Add Files</source>
        <translation>Dateien konnten nicht hinzugefügt werden</translation>
    </message>
    <message>
        <source>Failed to add the following files. The converter might not support the file type or might not support the codec that was used to compress the file. Click &quot;More Information&quot; to view a list of supported file types and releavant codecs.</source>
        <translation>Die folgenden Dateien konnten nicht hinzugefügt werden. Der Konverter unterstützt möglicherweise den Dateityp oder den Codec nicht, mit dem die Datei komprimiert wurde. Klicken Sie auf „Weitere Informationen“, um eine Liste der unterstützten Dateitypen und Codecs zu sehen.</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Datei</translation>
    </message>
    <message>
        <source>More Information...</source>
        <translation>Weitere Informationen...</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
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
        <translation>Protokoll &amp;löschen</translation>
    </message>
    <message>
        <source>&amp;Save Log...</source>
        <translation>Protokoll &amp;speichern...</translation>
    </message>
    <message>
        <source>Log</source>
        <translation>Protokoll</translation>
    </message>
</context>
<context>
    <name>mw::TFormMain</name>
    <message>
        <source>Minimise</source>
        <translation>Minimieren</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>Help Content</source>
        <translation>Hilfethemen</translation>
    </message>
    <message>
        <source>How Tos &amp;&amp; Tutorial Videos...</source>
        <translation>Anleitungen &amp;&amp; Lernvideos...</translation>
    </message>
    <message>
        <source>Home Page...</source>
        <translation>Startseite...</translation>
    </message>
    <message>
        <source>More Free Tools...</source>
        <translation>Weitere kostenlose Programme...</translation>
    </message>
    <message>
        <source>Check for Updates...</source>
        <translation>Nach Aktualisierungen suchen...</translation>
    </message>
    <message>
        <source>Contact Technical Support...</source>
        <translation>Technischen Support kontaktieren...</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Über</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Ja</translation>
    </message>
    <message>
        <source>Not now</source>
        <translation>Nicht jetzt</translation>
    </message>
</context>
<context>
    <name>mw::TFormShutdown</name>
    <message>
        <source>Shutdown</source>
        <translation>Herunterfahren</translation>
    </message>
    <message>
        <source>Warning!</source>
        <translation>Achtung!</translation>
    </message>
    <message>
        <source>If you don&apos;t press cancel now, 
%1
will shut down the computer.</source>
        <translation>Wenn Sie jetzt nicht auf Abbrechen klicken,
fährt %1
den Computer herunter.</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
</context>
<context>
    <name>mw::TFormYouTubeHQ</name>
    <message>
        <source>Prefer YouTube high quality</source>
        <translation>Hohe YouTube-Qualität bevorzugen</translation>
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
        <translation>Video</translation>
    </message>
    <message>
        <source>Audio</source>
        <translation>Audio</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
</context>
<context>
    <name>mw::TLinkPage</name>
    <message>
        <source>&amp;Paste</source>
        <translation>&amp;Einfügen</translation>
    </message>
    <message>
        <source>&amp;Remove</source>
        <translation>Ent&amp;fernen</translation>
    </message>
    <message>
        <source>E&amp;mpty</source>
        <translation>Lee&amp;ren</translation>
    </message>
    <message>
        <source>&amp;Output directory:</source>
        <translation>A&amp;usgabeordner:</translation>
    </message>
    <message>
        <source>&amp;Select...</source>
        <translation>&amp;Ordner...</translation>
    </message>
    <message>
        <source>Prefer YouTube high &amp;quality</source>
        <translation>Beste YouTube-&amp;Qualität</translation>
    </message>
    <message>
        <source>Co&amp;nfig...</source>
        <translation>Ein&amp;stellungen...</translation>
    </message>
    <message>
        <source>Automatic</source>
        <translation>Automatisch</translation>
    </message>
    <message>
        <source>Built-in</source>
        <translation>Eingebaut</translation>
    </message>
    <message>
        <source>Automatic: yt-dlp when it is installed, else the built-in downloader.
yt-dlp also takes links of other sites.</source>
        <translation>Automatisch: yt-dlp, wenn es installiert ist, sonst das eingebaute Download-Programm.
yt-dlp nimmt auch Links anderer Seiten an.</translation>
    </message>
    <message>
        <source>Download &amp;with:</source>
        <translation>Laden &amp;mit:</translation>
    </message>
    <message>
        <source>Links</source>
        <translation>Links</translation>
    </message>
    <message>
        <source>yt-dlp only: the built-in downloader takes one link at a time</source>
        <translation>Nur yt-dlp: Das eingebaute Download-Programm lädt einen Link nach dem anderen</translation>
    </message>
    <message>
        <source>Downlo&amp;ad</source>
        <translation>&amp;Gleichzeitig</translation>
    </message>
    <message>
        <source>links at once</source>
        <translation>Links laden</translation>
    </message>
</context>
<context>
    <name>mw::TModePage</name>
    <message>
        <source>&amp;Download video from YouTube</source>
        <translation>&amp;Video von YouTube herunterladen</translation>
    </message>
    <message>
        <source>&amp;Convert audio/video (previously downloaded) from file</source>
        <translation>Audio/Video aus einer Datei &amp;konvertieren</translation>
    </message>
</context>
<context>
    <name>mw::TOutputPageView</name>
    <message>
        <source>&amp;Output directory:</source>
        <translation>A&amp;usgabeordner:</translation>
    </message>
    <message>
        <source>&amp;Select...</source>
        <translation>&amp;Ordner...</translation>
    </message>
    <message>
        <source>Convert to:</source>
        <translation>Konvertieren in:</translation>
    </message>
    <message>
        <source>Preset:</source>
        <translation>Voreinstellung:</translation>
    </message>
    <message>
        <source>Presets</source>
        <translation>Voreinstellungen</translation>
    </message>
    <message>
        <source>Even out loudness (EBU R128)</source>
        <translation>Lautheit angleichen (EBU R128)</translation>
    </message>
    <message>
        <source>Loudness target</source>
        <translation>Ziel-Lautheit</translation>
    </message>
    <message>
        <source>−16 LUFS (web, music)</source>
        <translation>−16 LUFS (Web, Musik)</translation>
    </message>
    <message>
        <source>−23 LUFS (broadcast)</source>
        <translation>−23 LUFS (Rundfunk)</translation>
    </message>
    <message>
        <source>Video</source>
        <translation>Video</translation>
    </message>
    <message>
        <source>Device</source>
        <translation>Gerät</translation>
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
        <translation>Vorschau schließen (Esc)</translation>
    </message>
</context>
<context>
    <name>mw::TSummaryPage</name>
    <message>
        <source>%s has finished the conversion.</source>
        <translation>%s hat die Konvertierung abgeschlossen.</translation>
    </message>
    <message>
        <source>%s has finished the downloading.</source>
        <translation>%s hat das Herunterladen abgeschlossen.</translation>
    </message>
    <message>
        <source>Summary</source>
        <translation>Zusammenfassung</translation>
    </message>
    <message>
        <source>Total files:</source>
        <translation>Dateien insgesamt:</translation>
    </message>
    <message>
        <source>Successed:</source>
        <translation>Erfolgreich:</translation>
    </message>
    <message>
        <source>Failed:</source>
        <translation>Fehlgeschlagen:</translation>
    </message>
    <message>
        <source>To convert other files, click &quot;Finish&quot;. Click &quot;Exit&quot; to quit %s.</source>
        <translation>Um weitere Dateien zu konvertieren, klicken Sie auf „Fertig“. Klicken Sie auf „Beenden“, um %s zu schließen.</translation>
    </message>
    <message>
        <source>Open folder</source>
        <translation>Ordner öffnen</translation>
    </message>
    <message>
        <source>&amp;Convert the downloaded file(s) now! </source>
        <translation>Heruntergeladene Datei(en) jetzt &amp;konvertieren! </translation>
    </message>
</context>
</TS>
