<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="it">
<context>
    <name>TEngineManager</name>
    <message>
        <source>Fetching %1</source>
        <translation>Scaricamento di %1</translation>
    </message>
    <message>
        <source>Verifying the signature</source>
        <translation>Verifica della firma</translation>
    </message>
    <message>
        <source>Checking %1</source>
        <translation>Controllo di %1</translation>
    </message>
    <message>
        <source>Installing</source>
        <translation>Installazione</translation>
    </message>
    <message>
        <source>Installed %1 %2 and deno %3.</source>
        <translation>Installati %1 %2 e deno %3.</translation>
    </message>
    <message>
        <source>Up to date: %1 %2 and deno %3.</source>
        <translation>Aggiornato: %1 %2 e deno %3.</translation>
    </message>
    <message>
        <source>Rolled back to %1 %2 and deno %3.</source>
        <translation>Ripristinati %1 %2 e deno %3.</translation>
    </message>
    <message>
        <source>No download engine of the program&apos;s own is installed.</source>
        <translation>Non è installato alcun motore di download proprio del programma.</translation>
    </message>
    <message>
        <source>No earlier download engine is kept to roll back to.</source>
        <translation>Non è conservato alcun motore di download precedente a cui tornare.</translation>
    </message>
</context>
<context>
    <name>TFormMain</name>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Guida</translation>
    </message>
    <message>
        <source>&amp;Log</source>
        <translation>&amp;Registro</translation>
    </message>
    <message>
        <source>&amp;Back</source>
        <translation>&amp;Indietro</translation>
    </message>
    <message>
        <source>&amp;Next</source>
        <translation>&amp;Avanti</translation>
    </message>
    <message>
        <source>&amp;Convert</source>
        <translation>&amp;Converti</translation>
    </message>
    <message>
        <source>&amp;Join Now</source>
        <translation>&amp;Unisci ora</translation>
    </message>
    <message>
        <source>&amp;Finish</source>
        <translation>&amp;Fine</translation>
    </message>
    <message>
        <source>&amp;Download</source>
        <translation>&amp;Scarica</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Esci</translation>
    </message>
    <message>
        <source>Canc&amp;el</source>
        <translation>A&amp;nnulla</translation>
    </message>
</context>
<context>
    <name>TPageController</name>
    <message>
        <source>Do you really want to cancel the downloading?</source>
        <translation>Interrompere davvero il download?</translation>
    </message>
    <message>
        <source>Welcome to %s! What do you want to do?</source>
        <translation>Benvenuto in %s! Che cosa vuoi fare?</translation>
    </message>
    <message>
        <source>Select the file(s) you want to convert. Use &quot;Move Up&quot; and &quot;Move Down&quot; to change the order.</source>
        <translation>Scegli i file da convertire. «Sposta in alto» e «Sposta in basso» cambiano l&apos;ordine.</translation>
    </message>
    <message>
        <source>Select an output mode and specify a path for the output files.</source>
        <translation>Scegli un formato di uscita e la cartella dei file convertiti.</translation>
    </message>
    <message>
        <source>Conversion information.</source>
        <translation>Avanzamento della conversione.</translation>
    </message>
    <message>
        <source>The conversion is finished.</source>
        <translation>La conversione è terminata.</translation>
    </message>
    <message>
        <source>Copy a YouTube link from your browser address bar and Paste here</source>
        <translation>Copia un link di YouTube dalla barra degli indirizzi del browser e incollalo qui</translation>
    </message>
    <message>
        <source>Downloading information.</source>
        <translation>Avanzamento del download.</translation>
    </message>
    <message>
        <source>The downloading is finished.</source>
        <translation>Il download è terminato.</translation>
    </message>
    <message>
        <source>Are you sure to cancel and go back?</source>
        <translation>Annullare davvero e tornare indietro?</translation>
    </message>
    <message>
        <source>Are you sure to cancel?</source>
        <translation>Annullare davvero?</translation>
    </message>
    <message>
        <source>Please add the video files you want to convert</source>
        <translation>Aggiungi i file video da convertire</translation>
    </message>
    <message>
        <source>Are you sure to quit now?</source>
        <translation>Uscire davvero dal programma?</translation>
    </message>
    <message>
        <source>Fail to create directory! Please check if output folder have the right format!</source>
        <translation>Impossibile creare la cartella! Controlla che la cartella di destinazione sia scritta correttamente.</translation>
    </message>
    <message>
        <source>Do you really want to cancel the conversion?</source>
        <translation>Interrompere davvero la conversione?</translation>
    </message>
    <message>
        <source>Waiting...</source>
        <translation>In attesa...</translation>
    </message>
    <message>
        <source>Converting...</source>
        <translation>Conversione...</translation>
    </message>
    <message>
        <source>Finish.</source>
        <translation>Completato.</translation>
    </message>
    <message>
        <source>Failed.</source>
        <translation>Errore.</translation>
    </message>
    <message>
        <source>Output file:</source>
        <translation>File di uscita:</translation>
    </message>
    <message>
        <source>Current file:</source>
        <translation>File corrente:</translation>
    </message>
    <message>
        <source>Paused.</source>
        <translation>In pausa.</translation>
    </message>
    <message>
        <source>Downloads from today&apos;s sites need the current download engine (yt-dlp and deno, about 90 MB). Get it now?</source>
        <translation>I download dai siti di oggi richiedono il programma di download aggiornato (yt-dlp e deno, circa 90 MB). Scaricarlo ora?</translation>
    </message>
    <message>
        <source>Download engine (yt-dlp and deno)</source>
        <translation>Programma di download (yt-dlp e deno)</translation>
    </message>
    <message>
        <source>Getting the download engine...</source>
        <translation>Scaricamento del programma di download...</translation>
    </message>
</context>
<context>
    <name>TRunJournal</name>
    <message>
        <source>The last conversion was interrupted: %1 of %2 files are done. Convert the remaining %3?</source>
        <translation>L&apos;ultima conversione è stata interrotta: %1 file su %2 sono pronti. Convertire i %3 rimanenti?</translation>
    </message>
    <message>
        <source>The last download was interrupted: %1 of %2 links are done. Download the remaining %3?</source>
        <translation>L&apos;ultimo download è stato interrotto: %1 link su %2 sono pronti. Scaricare i %3 rimanenti?</translation>
    </message>
</context>
<context>
    <name>TSourceList</name>
    <message>
        <source>Duration: %1</source>
        <translation>Durata: %1</translation>
    </message>
    <message>
        <source>Bit rate: %1</source>
        <translation>Bitrate: %1</translation>
    </message>
    <message>
        <source>Audio Bit rate: %1</source>
        <translation>Bitrate audio: %1</translation>
    </message>
    <message>
        <source>Dimension: %1 x %2</source>
        <translation>Dimensioni: %1 × %2</translation>
    </message>
    <message>
        <source>Audio Encoder: %1</source>
        <translation>Codec audio: %1</translation>
    </message>
    <message>
        <source>Duration is not preseted</source>
        <translation>sconosciuta</translation>
    </message>
    <message>
        <source>Bit rate is not preseted</source>
        <translation>sconosciuto</translation>
    </message>
</context>
<context>
    <name>mw::TConvertingPage</name>
    <message>
        <source>Name</source>
        <translation>Nome</translation>
    </message>
    <message>
        <source>Duration</source>
        <translation>Durata</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Stato</translation>
    </message>
    <message>
        <source>Progress</source>
        <translation>Avanzamento</translation>
    </message>
    <message>
        <source>Path</source>
        <translation>Percorso</translation>
    </message>
    <message>
        <source>Current file:</source>
        <translation>File corrente:</translation>
    </message>
    <message>
        <source>Estimated overall time:</source>
        <translation>Tempo stimato:</translation>
    </message>
    <message>
        <source>Elapsed time:</source>
        <translation>Tempo trascorso:</translation>
    </message>
    <message>
        <source>Time left:</source>
        <translation>Tempo rimanente:</translation>
    </message>
    <message>
        <source>Overall Progress:</source>
        <translation>Avanzamento totale:</translation>
    </message>
    <message>
        <source>Post-Progress Options</source>
        <translation>Al termine</translation>
    </message>
    <message>
        <source>&amp;Play a sound when conversion is finished</source>
        <translation>Riproduci un &amp;suono al termine della conversione</translation>
    </message>
    <message>
        <source>&amp;Shut down the computer after all tasks are finished</source>
        <translation>Spegni il computer al termine di tutte le a&amp;ttività</translation>
    </message>
    <message>
        <source>P&amp;review</source>
        <translation>Ante&amp;prima</translation>
    </message>
    <message>
        <source>Show the pictures being converted in a small window</source>
        <translation>Mostra in una piccola finestra le immagini in conversione</translation>
    </message>
    <message>
        <source>Auto: as many as convert the files fastest on this computer</source>
        <translation>Automatico: quanti ne converte più in fretta questo computer</translation>
    </message>
    <message>
        <source>Auto</source>
        <translation>Automatico</translation>
    </message>
    <message>
        <source>Con&amp;vert</source>
        <translation>&amp;Converti</translation>
    </message>
    <message>
        <source>files at once</source>
        <translation>file alla volta</translation>
    </message>
    <message>
        <source>Width x Height</source>
        <translation>Larghezza x altezza</translation>
    </message>
    <message>
        <source>Aspect Ratio</source>
        <translation>Proporzioni</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pausa</translation>
    </message>
    <message>
        <source>Hold the conversion; the times leave the pause out</source>
        <translation>Sospendi la conversione; i tempi non contano la pausa</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>Riprendi</translation>
    </message>
    <message>
        <source>Files</source>
        <translation>File</translation>
    </message>
</context>
<context>
    <name>mw::TDownloadChoices</name>
    <message>
        <source>None</source>
        <translation>Nessuno</translation>
    </message>
    <message>
        <source>Audio onl&amp;y</source>
        <translation>Solo a&amp;udio</translation>
    </message>
    <message>
        <source>Audio format</source>
        <translation>Formato audio</translation>
    </message>
    <message>
        <source>Original</source>
        <translation>Originale</translation>
    </message>
    <message>
        <source>When a site asks to confirm that you are not a bot, the download engine
uses the cookies of this browser (sign in to the site there first).</source>
        <translation>Quando un sito chiede di confermare che non sei un bot, il motore di download
usa i cookie di questo browser (accedi prima al sito da lì).</translation>
    </message>
    <message>
        <source>Wait for premieres and streams that have not begun</source>
        <translation>Attendi le prime e le dirette non ancora iniziate</translation>
    </message>
    <message>
        <source>Otherwise such a link is skipped, with the time it starts.</source>
        <translation>Altrimenti il link viene saltato, indicando l&apos;ora di inizio.</translation>
    </message>
    <message>
        <source>Audio language:</source>
        <translation>Lingua dell&apos;audio:</translation>
    </message>
    <message>
        <source>Coo&amp;kies from:</source>
        <translation>Coo&amp;kie da:</translation>
    </message>
    <message>
        <source>Record live streams</source>
        <translation>Registra le dirette</translation>
    </message>
    <message>
        <source>A live stream is recorded until you stop it (at most 12 hours).
Otherwise such a link is skipped.</source>
        <translation>Una diretta viene registrata finché non la interrompi (al massimo 12 ore).
Altrimenti il collegamento viene saltato.</translation>
    </message>
</context>
<context>
    <name>mw::TDownloadPagesView</name>
    <message>
        <source>&amp;Paste</source>
        <translation>In&amp;colla</translation>
    </message>
    <message>
        <source>&amp;Remove</source>
        <translation>Ri&amp;muovi</translation>
    </message>
    <message>
        <source>&amp;Empty</source>
        <translation>S&amp;vuota</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>Riprendi</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pausa</translation>
    </message>
    <message>
        <source>This video is part of a playlist. Download the whole playlist, or only this video?</source>
        <translation>Questo video fa parte di una playlist. Scaricare l&apos;intera playlist o solo questo video?</translation>
    </message>
    <message>
        <source>The whole playlist</source>
        <translation>L&apos;intera playlist</translation>
    </message>
    <message>
        <source>Only this video</source>
        <translation>Solo questo video</translation>
    </message>
    <message>
        <source>Add the video of this playlist?</source>
        <translation>Aggiungere il video di questa playlist?</translation>
    </message>
    <message numerus="yes">
        <source>Add the %n videos of this playlist?</source>
        <translation>
            <numerusform>Aggiungere il %n video di questa playlist?</numerusform>
            <numerusform>Aggiungere i %n video di questa playlist?</numerusform>
        </translation>
    </message>
    <message>
        <source>The list has more than %1 videos; the first %1 are taken.</source>
        <translation>La lista ha più di %1 video; vengono presi i primi %1.</translation>
    </message>
</context>
<context>
    <name>mw::TDownloadingPage</name>
    <message>
        <source>Name</source>
        <translation>Nome</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Stato</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Dimensione</translation>
    </message>
    <message>
        <source>Speed</source>
        <translation>Velocità</translation>
    </message>
    <message>
        <source>Progress</source>
        <translation>Avanzamento</translation>
    </message>
    <message>
        <source>URL</source>
        <translation>Link</translation>
    </message>
    <message>
        <source>Current file:</source>
        <translation>File corrente:</translation>
    </message>
    <message>
        <source>Status:</source>
        <translation>Stato:</translation>
    </message>
    <message>
        <source>Speed:</source>
        <translation>Velocità:</translation>
    </message>
    <message>
        <source>Elapsed time:</source>
        <translation>Tempo trascorso:</translation>
    </message>
    <message>
        <source>Time left:</source>
        <translation>Tempo rimanente:</translation>
    </message>
    <message>
        <source>Quality:</source>
        <translation>Qualità:</translation>
    </message>
    <message>
        <source>Progress:</source>
        <translation>Avanzamento:</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pausa</translation>
    </message>
    <message>
        <source>Downloads</source>
        <translation>Download</translation>
    </message>
    <message>
        <source>Stop recording</source>
        <translation>Interrompi la registrazione</translation>
    </message>
</context>
<context>
    <name>mw::TFilePage</name>
    <message>
        <source>All Supported Formats</source>
        <translation>Tutti i formati supportati</translation>
    </message>
    <message>
        <source>All Video Formats (all types)</source>
        <translation>Tutti i formati video (tutti i tipi)</translation>
    </message>
    <message>
        <source>All Audio Formats (all types)</source>
        <translation>Tutti i formati audio (tutti i tipi)</translation>
    </message>
    <message>
        <source>All Files</source>
        <translation>Tutti i file</translation>
    </message>
    <message>
        <source>&amp;Add File(s)...</source>
        <translation>Aggiungi &amp;file...</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>Eli&amp;mina</translation>
    </message>
    <message>
        <source>&amp;Clear</source>
        <translation>S&amp;vuota</translation>
    </message>
    <message>
        <source>&amp;Move Up</source>
        <translation>Sposta in al&amp;to</translation>
    </message>
    <message>
        <source>M&amp;ove Down</source>
        <translation>Sposta in &amp;basso</translation>
    </message>
    <message>
        <source>&amp;Play</source>
        <translation>Ri&amp;produci</translation>
    </message>
    <message>
        <source>C&amp;rop &amp;&amp; Trim</source>
        <translation>&amp;Ritaglia e taglia</translation>
    </message>
    <message>
        <source>Not a media file</source>
        <translation>Non è un file multimediale</translation>
    </message>
    <message>
        <source>No player for this type of file is installed.</source>
        <translation>Non è installato alcun lettore per questo tipo di file.</translation>
    </message>
    <message>
        <source>Files</source>
        <translation>File</translation>
    </message>
</context>
<context>
    <name>mw::TFormAbout</name>
    <message>
        <source>About %1</source>
        <translation>Informazioni su %1</translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation>Versione %1</translation>
    </message>
    <message>
        <source>Web site:</source>
        <translation>Sito web:</translation>
    </message>
    <message>
        <source>Support:</source>
        <translation>Assistenza:</translation>
    </message>
    <message>
        <source>Update download engine</source>
        <translation>Aggiorna il programma di download</translation>
    </message>
    <message>
        <source>Click &quot;Updates...&quot; to look for a newer version.
The download page opens in your web browser.</source>
        <translation>Fai clic su «Aggiornamenti...» per cercare una versione più recente.
La pagina di download si apre nel browser.</translation>
    </message>
    <message>
        <source>&amp;Updates...</source>
        <translation>&amp;Aggiornamenti...</translation>
    </message>
    <message>
        <source>Product information</source>
        <translation>Informazioni sul prodotto</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>Updating...</source>
        <translation>Aggiornamento...</translation>
    </message>
    <message>
        <source>&amp;Language:</source>
        <translation>&amp;Lingua:</translation>
    </message>
    <message>
        <source>System default</source>
        <translation>Quella del sistema</translation>
    </message>
    <message>
        <source>The language changes at the next start.</source>
        <translation>La lingua cambia al prossimo avvio.</translation>
    </message>
    <message>
        <source>Update now</source>
        <translation>Aggiorna ora</translation>
    </message>
    <message>
        <source>Roll back</source>
        <translation>Ripristina precedente</translation>
    </message>
    <message>
        <source>Keep the download engine up to date</source>
        <translation>Mantieni aggiornato il programma di download</translation>
    </message>
    <message>
        <source>Channel:</source>
        <translation>Canale:</translation>
    </message>
    <message>
        <source>%1 %2, %3, channel %4
deno %5</source>
        <translation>%1 %2, %3, canale %4
deno %5</translation>
    </message>
    <message>
        <source>The program&apos;s own engine is not installed.</source>
        <translation>Il programma di download proprio del programma non è installato.</translation>
    </message>
    <message>
        <source>Last check: never</source>
        <translation>Ultimo controllo: mai</translation>
    </message>
    <message>
        <source>Last check: today</source>
        <translation>Ultimo controllo: oggi</translation>
    </message>
    <message>
        <source>Last check: 1 day ago</source>
        <translation>Ultimo controllo: 1 giorno fa</translation>
    </message>
    <message numerus="yes">
        <source>Last check: %n days ago</source>
        <translation>
            <numerusform>Ultimo controllo: %n giorno fa</numerusform>
            <numerusform>Ultimo controllo: %n giorni fa</numerusform>
        </translation>
    </message>
    <message>
        <source>An update of the download engine is running.</source>
        <translation>È in corso un aggiornamento del programma di download.</translation>
    </message>
    <message>
        <source>Rolling back...</source>
        <translation>Ripristino...</translation>
    </message>
</context>
<context>
    <name>mw::TFormFailedAddFile</name>
    <message>
        <source>Failed to Add Files</source>
        <translation>Impossibile aggiungere i file</translation>
    </message>
    <message>
        <source>Failed to add the following files. The converter might not support the file type or might not support the codec that was used to compress the file. Click &quot;More Information&quot; to view a list of supported file types and releavant codecs.</source>
        <translation>Impossibile aggiungere i file seguenti. Il convertitore potrebbe non supportare il tipo di file o il codec con cui è stato compresso. Fai clic su «Altre informazioni» per vedere l&apos;elenco dei tipi di file e dei codec supportati.</translation>
    </message>
    <message>
        <source>File</source>
        <translation>File</translation>
    </message>
    <message>
        <source>More Information...</source>
        <translation>Altre informazioni...</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Chiudi</translation>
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
        <translation>&amp;Elimina registro</translation>
    </message>
    <message>
        <source>&amp;Save Log...</source>
        <translation>&amp;Salva registro...</translation>
    </message>
    <message>
        <source>Log</source>
        <translation>Registro</translation>
    </message>
</context>
<context>
    <name>mw::TFormMain</name>
    <message>
        <source>Minimise</source>
        <translation>Riduci a icona</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Chiudi</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Esci</translation>
    </message>
    <message>
        <source>Help Content</source>
        <translation>Sommario della guida</translation>
    </message>
    <message>
        <source>How Tos &amp;&amp; Tutorial Videos...</source>
        <translation>Guide &amp;&amp; video...</translation>
    </message>
    <message>
        <source>Home Page...</source>
        <translation>Pagina iniziale...</translation>
    </message>
    <message>
        <source>More Free Tools...</source>
        <translation>Altri strumenti gratuiti...</translation>
    </message>
    <message>
        <source>Check for Updates...</source>
        <translation>Cerca aggiornamenti...</translation>
    </message>
    <message>
        <source>Contact Technical Support...</source>
        <translation>Contatta l&apos;assistenza tecnica...</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Informazioni</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Sì</translation>
    </message>
    <message>
        <source>Not now</source>
        <translation>Non ora</translation>
    </message>
</context>
<context>
    <name>mw::TFormShutdown</name>
    <message>
        <source>Shutdown</source>
        <translation>Spegnimento</translation>
    </message>
    <message>
        <source>Warning!</source>
        <translation>Attenzione!</translation>
    </message>
    <message>
        <source>If you don&apos;t press cancel now, 
%1
will shut down the computer.</source>
        <translation>Se non premi Annulla ora,
%1
spegnerà il computer.</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>A&amp;nnulla</translation>
    </message>
</context>
<context>
    <name>mw::TFormYouTubeHQ</name>
    <message>
        <source>Prefer YouTube high quality</source>
        <translation>Preferisci alta qualità YouTube</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Tipo</translation>
    </message>
    <message>
        <source>Format</source>
        <translation>Formato</translation>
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
        <translation>A&amp;nnulla</translation>
    </message>
</context>
<context>
    <name>mw::TLinkPage</name>
    <message>
        <source>&amp;Paste</source>
        <translation>In&amp;colla</translation>
    </message>
    <message>
        <source>&amp;Remove</source>
        <translation>Ri&amp;muovi</translation>
    </message>
    <message>
        <source>E&amp;mpty</source>
        <translation>S&amp;vuota</translation>
    </message>
    <message>
        <source>&amp;Output directory:</source>
        <translation>Cartella di &amp;destinazione:</translation>
    </message>
    <message>
        <source>&amp;Select...</source>
        <translation>Sf&amp;oglia...</translation>
    </message>
    <message>
        <source>Prefer YouTube high &amp;quality</source>
        <translation>Alta &amp;qualità YouTube</translation>
    </message>
    <message>
        <source>Co&amp;nfig...</source>
        <translation>Impos&amp;tazioni...</translation>
    </message>
    <message>
        <source>Automatic</source>
        <translation>Automatico</translation>
    </message>
    <message>
        <source>Built-in</source>
        <translation>Integrato</translation>
    </message>
    <message>
        <source>Automatic: yt-dlp when it is installed, else the built-in downloader.
yt-dlp also takes links of other sites.</source>
        <translation>Automatico: yt-dlp se è installato, altrimenti il downloader integrato.
yt-dlp accetta anche link di altri siti.</translation>
    </message>
    <message>
        <source>Download &amp;with:</source>
        <translation>Programma di do&amp;wnload:</translation>
    </message>
    <message>
        <source>Links</source>
        <translation>Link</translation>
    </message>
    <message>
        <source>yt-dlp only: the built-in downloader takes one link at a time</source>
        <translation>Solo yt-dlp: il downloader integrato scarica un link alla volta</translation>
    </message>
    <message>
        <source>Downlo&amp;ad</source>
        <translation>Scarica &amp;fino a</translation>
    </message>
    <message>
        <source>links at once</source>
        <translation>link alla volta</translation>
    </message>
</context>
<context>
    <name>mw::TModePage</name>
    <message>
        <source>&amp;Download video from YouTube</source>
        <translation>&amp;Scarica un video da YouTube</translation>
    </message>
    <message>
        <source>&amp;Convert audio/video (previously downloaded) from file</source>
        <translation>&amp;Converti audio o video da un file</translation>
    </message>
</context>
<context>
    <name>mw::TOutputPageView</name>
    <message>
        <source>&amp;Output directory:</source>
        <translation>Cartella di &amp;destinazione:</translation>
    </message>
    <message>
        <source>&amp;Select...</source>
        <translation>Sf&amp;oglia...</translation>
    </message>
    <message>
        <source>Convert to:</source>
        <translation>Converti in:</translation>
    </message>
    <message>
        <source>Preset:</source>
        <translation>Profilo:</translation>
    </message>
    <message>
        <source>Presets</source>
        <translation>Profili</translation>
    </message>
    <message>
        <source>Even out loudness (EBU R128)</source>
        <translation>Uniforma il volume (EBU R128)</translation>
    </message>
    <message>
        <source>Loudness target</source>
        <translation>Volume di riferimento</translation>
    </message>
    <message>
        <source>−16 LUFS (web, music)</source>
        <translation>−16 LUFS (web, musica)</translation>
    </message>
    <message>
        <source>−23 LUFS (broadcast)</source>
        <translation>−23 LUFS (radiotelevisione)</translation>
    </message>
    <message>
        <source>Video</source>
        <translation>Video</translation>
    </message>
    <message>
        <source>Device</source>
        <translation>Dispositivo</translation>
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
        <translation>Chiudi l&apos;anteprima (Esc)</translation>
    </message>
</context>
<context>
    <name>mw::TSummaryPage</name>
    <message>
        <source>%s has finished the conversion.</source>
        <translation>%s ha terminato la conversione.</translation>
    </message>
    <message>
        <source>%s has finished the downloading.</source>
        <translation>%s ha terminato il download.</translation>
    </message>
    <message>
        <source>Summary</source>
        <translation>Riepilogo</translation>
    </message>
    <message>
        <source>Total files:</source>
        <translation>File in totale:</translation>
    </message>
    <message>
        <source>Successed:</source>
        <translation>Riusciti:</translation>
    </message>
    <message>
        <source>Failed:</source>
        <translation>Non riusciti:</translation>
    </message>
    <message>
        <source>To convert other files, click &quot;Finish&quot;. Click &quot;Exit&quot; to quit %s.</source>
        <translation>Per convertire altri file, fai clic su «Fine». Fai clic su «Esci» per chiudere %s.</translation>
    </message>
    <message>
        <source>Open folder</source>
        <translation>Apri cartella</translation>
    </message>
    <message>
        <source>&amp;Convert the downloaded file(s) now! </source>
        <translation>&amp;Converti ora i file scaricati! </translation>
    </message>
</context>
</TS>
