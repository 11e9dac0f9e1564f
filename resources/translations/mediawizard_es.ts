<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es">
<context>
    <name>TEngineManager</name>
    <message>
        <source>Fetching %1</source>
        <translation>Obteniendo %1</translation>
    </message>
    <message>
        <source>Verifying the signature</source>
        <translation>Verificando la firma</translation>
    </message>
    <message>
        <source>Checking %1</source>
        <translation>Comprobando %1</translation>
    </message>
    <message>
        <source>Installing</source>
        <translation>Instalando</translation>
    </message>
    <message>
        <source>Installed %1 %2 and deno %3.</source>
        <translation>Se instalaron %1 %2 y deno %3.</translation>
    </message>
    <message>
        <source>Up to date: %1 %2 and deno %3.</source>
        <translation>Actualizado: %1 %2 y deno %3.</translation>
    </message>
    <message>
        <source>Rolled back to %1 %2 and deno %3.</source>
        <translation>Se volvió a %1 %2 y deno %3.</translation>
    </message>
    <message>
        <source>No download engine of the program&apos;s own is installed.</source>
        <translation>No hay instalado ningún motor de descarga propio del programa.</translation>
    </message>
    <message>
        <source>No earlier download engine is kept to roll back to.</source>
        <translation>No se conserva ningún motor de descarga anterior al que volver.</translation>
    </message>
</context>
<context>
    <name>TFormMain</name>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Ayuda</translation>
    </message>
    <message>
        <source>&amp;Log</source>
        <translation>&amp;Registro</translation>
    </message>
    <message>
        <source>&amp;Back</source>
        <translation>A&amp;trás</translation>
    </message>
    <message>
        <source>&amp;Next</source>
        <translation>&amp;Siguiente</translation>
    </message>
    <message>
        <source>&amp;Convert</source>
        <translation>&amp;Convertir</translation>
    </message>
    <message>
        <source>&amp;Join Now</source>
        <translation>&amp;Unir ahora</translation>
    </message>
    <message>
        <source>&amp;Finish</source>
        <translation>&amp;Finalizar</translation>
    </message>
    <message>
        <source>&amp;Download</source>
        <translation>&amp;Descargar</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>Sa&amp;lir</translation>
    </message>
    <message>
        <source>Canc&amp;el</source>
        <translation>Ca&amp;ncelar</translation>
    </message>
</context>
<context>
    <name>TPageController</name>
    <message>
        <source>Do you really want to cancel the downloading?</source>
        <translation>¿Seguro que quiere interrumpir la descarga?</translation>
    </message>
    <message>
        <source>Welcome to %s! What do you want to do?</source>
        <translation>¡Bienvenido a %s! ¿Qué desea hacer?</translation>
    </message>
    <message>
        <source>Select the file(s) you want to convert. Use &quot;Move Up&quot; and &quot;Move Down&quot; to change the order.</source>
        <translation>Elija los archivos que desea convertir. «Subir» y «Bajar» cambian el orden.</translation>
    </message>
    <message>
        <source>Select an output mode and specify a path for the output files.</source>
        <translation>Elija un formato de salida y la carpeta de los archivos convertidos.</translation>
    </message>
    <message>
        <source>Conversion information.</source>
        <translation>Progreso de la conversión.</translation>
    </message>
    <message>
        <source>The conversion is finished.</source>
        <translation>La conversión ha terminado.</translation>
    </message>
    <message>
        <source>Copy a YouTube link from your browser address bar and Paste here</source>
        <translation>Copie un enlace de YouTube de la barra de direcciones del navegador y péguelo aquí</translation>
    </message>
    <message>
        <source>Downloading information.</source>
        <translation>Progreso de la descarga.</translation>
    </message>
    <message>
        <source>The downloading is finished.</source>
        <translation>La descarga ha terminado.</translation>
    </message>
    <message>
        <source>Are you sure to cancel and go back?</source>
        <translation>¿Seguro que quiere cancelar y volver atrás?</translation>
    </message>
    <message>
        <source>Are you sure to cancel?</source>
        <translation>¿Seguro que quiere cancelar?</translation>
    </message>
    <message>
        <source>Please add the video files you want to convert</source>
        <translation>Añada los archivos de vídeo que desea convertir</translation>
    </message>
    <message>
        <source>Are you sure to quit now?</source>
        <translation>¿Seguro que quiere salir ahora?</translation>
    </message>
    <message>
        <source>Fail to create directory! Please check if output folder have the right format!</source>
        <translation>¡No se pudo crear la carpeta! Compruebe que la carpeta de salida está bien escrita.</translation>
    </message>
    <message>
        <source>Do you really want to cancel the conversion?</source>
        <translation>¿Seguro que quiere interrumpir la conversión?</translation>
    </message>
    <message>
        <source>Waiting...</source>
        <translation>En espera...</translation>
    </message>
    <message>
        <source>Converting...</source>
        <translation>Convirtiendo...</translation>
    </message>
    <message>
        <source>Finish.</source>
        <translation>Terminado.</translation>
    </message>
    <message>
        <source>Failed.</source>
        <translation>Error.</translation>
    </message>
    <message>
        <source>Output file:</source>
        <translation>Archivo de salida:</translation>
    </message>
    <message>
        <source>Current file:</source>
        <translation>Archivo actual:</translation>
    </message>
    <message>
        <source>Paused.</source>
        <translation>En pausa.</translation>
    </message>
    <message>
        <source>Downloads from today&apos;s sites need the current download engine (yt-dlp and deno, about 90 MB). Get it now?</source>
        <translation>Las descargas de los sitios actuales necesitan el motor de descarga al día (yt-dlp y deno, unos 90 MB). ¿Obtenerlo ahora?</translation>
    </message>
    <message>
        <source>Download engine (yt-dlp and deno)</source>
        <translation>Motor de descarga (yt-dlp y deno)</translation>
    </message>
    <message>
        <source>Getting the download engine...</source>
        <translation>Obteniendo el motor de descarga...</translation>
    </message>
</context>
<context>
    <name>TRunJournal</name>
    <message>
        <source>The last conversion was interrupted: %1 of %2 files are done. Convert the remaining %3?</source>
        <translation>La última conversión se interrumpió: %1 de %2 archivos están listos. ¿Convertir los %3 restantes?</translation>
    </message>
    <message>
        <source>The last download was interrupted: %1 of %2 links are done. Download the remaining %3?</source>
        <translation>La última descarga se interrumpió: %1 de %2 enlaces están listos. ¿Descargar los %3 restantes?</translation>
    </message>
</context>
<context>
    <name>TSourceList</name>
    <message>
        <source>Duration: %1</source>
        <translation>Duración: %1</translation>
    </message>
    <message>
        <source>Bit rate: %1</source>
        <translation>Tasa de bits: %1</translation>
    </message>
    <message>
        <source>Audio Bit rate: %1</source>
        <translation>Tasa de bits de audio: %1</translation>
    </message>
    <message>
        <source>Dimension: %1 x %2</source>
        <translation>Dimensiones: %1 × %2</translation>
    </message>
    <message>
        <source>Audio Encoder: %1</source>
        <translation>Códec de audio: %1</translation>
    </message>
    <message>
        <source>Duration is not preseted</source>
        <translation>desconocida</translation>
    </message>
    <message>
        <source>Bit rate is not preseted</source>
        <translation>desconocida</translation>
    </message>
</context>
<context>
    <name>mw::TConvertingPage</name>
    <message>
        <source>Name</source>
        <translation>Nombre</translation>
    </message>
    <message>
        <source>Duration</source>
        <translation>Duración</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Estado</translation>
    </message>
    <message>
        <source>Progress</source>
        <translation>Progreso</translation>
    </message>
    <message>
        <source>Path</source>
        <translation>Ruta</translation>
    </message>
    <message>
        <source>Current file:</source>
        <translation>Archivo actual:</translation>
    </message>
    <message>
        <source>Estimated overall time:</source>
        <translation>Tiempo estimado:</translation>
    </message>
    <message>
        <source>Elapsed time:</source>
        <translation>Tiempo transcurrido:</translation>
    </message>
    <message>
        <source>Time left:</source>
        <translation>Tiempo restante:</translation>
    </message>
    <message>
        <source>Overall Progress:</source>
        <translation>Progreso total:</translation>
    </message>
    <message>
        <source>Post-Progress Options</source>
        <translation>Al terminar</translation>
    </message>
    <message>
        <source>&amp;Play a sound when conversion is finished</source>
        <translation>Reproducir un s&amp;onido al terminar la conversión</translation>
    </message>
    <message>
        <source>&amp;Shut down the computer after all tasks are finished</source>
        <translation>Apa&amp;gar el equipo al terminar todas las tareas</translation>
    </message>
    <message>
        <source>P&amp;review</source>
        <translation>&amp;Vista previa</translation>
    </message>
    <message>
        <source>Show the pictures being converted in a small window</source>
        <translation>Mostrar en una ventana pequeña las imágenes que se convierten</translation>
    </message>
    <message>
        <source>Auto: as many as convert the files fastest on this computer</source>
        <translation>Automático: tantos como este equipo convierte más rápido</translation>
    </message>
    <message>
        <source>Auto</source>
        <translation>Automático</translation>
    </message>
    <message>
        <source>Con&amp;vert</source>
        <translation>Convert&amp;ir</translation>
    </message>
    <message>
        <source>files at once</source>
        <translation>archivos a la vez</translation>
    </message>
    <message>
        <source>Width x Height</source>
        <translation>Ancho x alto</translation>
    </message>
    <message>
        <source>Aspect Ratio</source>
        <translation>Relación de aspecto</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pausar</translation>
    </message>
    <message>
        <source>Hold the conversion; the times leave the pause out</source>
        <translation>Detener la conversión; los tiempos no cuentan la pausa</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>Reanudar</translation>
    </message>
    <message>
        <source>Files</source>
        <translation>Archivos</translation>
    </message>
</context>
<context>
    <name>mw::TDownloadChoices</name>
    <message>
        <source>None</source>
        <translation>Ninguno</translation>
    </message>
    <message>
        <source>Audio onl&amp;y</source>
        <translation>So&amp;lo audio</translation>
    </message>
    <message>
        <source>Audio format</source>
        <translation>Formato de audio</translation>
    </message>
    <message>
        <source>Original</source>
        <translation>Original</translation>
    </message>
    <message>
        <source>When a site asks to confirm that you are not a bot, the download engine
uses the cookies of this browser (sign in to the site there first).</source>
        <translation>Cuando un sitio pide confirmar que usted no es un bot, el motor de descarga
usa las cookies de este navegador (inicie sesión antes en el sitio desde él).</translation>
    </message>
    <message>
        <source>Wait for premieres and streams that have not begun</source>
        <translation>Esperar a los estrenos y directos que aún no han empezado</translation>
    </message>
    <message>
        <source>Otherwise such a link is skipped, with the time it starts.</source>
        <translation>Si no, ese enlace se omite, indicando la hora a la que empieza.</translation>
    </message>
    <message>
        <source>Audio language:</source>
        <translation>Idioma del audio:</translation>
    </message>
    <message>
        <source>Coo&amp;kies from:</source>
        <translation>Coo&amp;kies de:</translation>
    </message>
    <message>
        <source>Record live streams</source>
        <translation>Grabar emisiones en directo</translation>
    </message>
    <message>
        <source>A live stream is recorded until you stop it (at most 12 hours).
Otherwise such a link is skipped.</source>
        <translation>Una emisión en directo se graba hasta que usted la detenga (12 horas como máximo).
Si no, ese enlace se omite.</translation>
    </message>
</context>
<context>
    <name>mw::TDownloadPagesView</name>
    <message>
        <source>&amp;Paste</source>
        <translation>&amp;Pegar</translation>
    </message>
    <message>
        <source>&amp;Remove</source>
        <translation>&amp;Quitar</translation>
    </message>
    <message>
        <source>&amp;Empty</source>
        <translation>&amp;Vaciar</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>Reanudar</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pausar</translation>
    </message>
    <message>
        <source>This video is part of a playlist. Download the whole playlist, or only this video?</source>
        <translation>Este vídeo forma parte de una lista de reproducción. ¿Descargar toda la lista o solo este vídeo?</translation>
    </message>
    <message>
        <source>The whole playlist</source>
        <translation>Toda la lista</translation>
    </message>
    <message>
        <source>Only this video</source>
        <translation>Solo este vídeo</translation>
    </message>
    <message>
        <source>Add the video of this playlist?</source>
        <translation>¿Añadir el vídeo de esta lista de reproducción?</translation>
    </message>
    <message numerus="yes">
        <source>Add the %n videos of this playlist?</source>
        <translation>
            <numerusform>¿Añadir el %n vídeo de esta lista de reproducción?</numerusform>
            <numerusform>¿Añadir los %n vídeos de esta lista de reproducción?</numerusform>
        </translation>
    </message>
    <message>
        <source>The list has more than %1 videos; the first %1 are taken.</source>
        <translation>La lista tiene más de %1 vídeos; se toman los primeros %1.</translation>
    </message>
</context>
<context>
    <name>mw::TDownloadingPage</name>
    <message>
        <source>Name</source>
        <translation>Nombre</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Estado</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Tamaño</translation>
    </message>
    <message>
        <source>Speed</source>
        <translation>Velocidad</translation>
    </message>
    <message>
        <source>Progress</source>
        <translation>Progreso</translation>
    </message>
    <message>
        <source>URL</source>
        <translation>Enlace</translation>
    </message>
    <message>
        <source>Current file:</source>
        <translation>Archivo actual:</translation>
    </message>
    <message>
        <source>Status:</source>
        <translation>Estado:</translation>
    </message>
    <message>
        <source>Speed:</source>
        <translation>Velocidad:</translation>
    </message>
    <message>
        <source>Elapsed time:</source>
        <translation>Tiempo transcurrido:</translation>
    </message>
    <message>
        <source>Time left:</source>
        <translation>Tiempo restante:</translation>
    </message>
    <message>
        <source>Quality:</source>
        <translation>Calidad:</translation>
    </message>
    <message>
        <source>Progress:</source>
        <translation>Progreso:</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pausar</translation>
    </message>
    <message>
        <source>Downloads</source>
        <translation>Descargas</translation>
    </message>
    <message>
        <source>Stop recording</source>
        <translation>Detener la grabación</translation>
    </message>
</context>
<context>
    <name>mw::TFilePage</name>
    <message>
        <source>All Supported Formats</source>
        <translation>Todos los formatos compatibles</translation>
    </message>
    <message>
        <source>All Video Formats (all types)</source>
        <translation>Todos los formatos de vídeo (todos los tipos)</translation>
    </message>
    <message>
        <source>All Audio Formats (all types)</source>
        <translation>Todos los formatos de audio (todos los tipos)</translation>
    </message>
    <message>
        <source>All Files</source>
        <translation>Todos los archivos</translation>
    </message>
    <message>
        <source>&amp;Add File(s)...</source>
        <translation>Añadir arc&amp;hivos...</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>&amp;Eliminar</translation>
    </message>
    <message>
        <source>&amp;Clear</source>
        <translation>&amp;Vaciar</translation>
    </message>
    <message>
        <source>&amp;Move Up</source>
        <translation>Su&amp;bir</translation>
    </message>
    <message>
        <source>M&amp;ove Down</source>
        <translation>Ba&amp;jar</translation>
    </message>
    <message>
        <source>&amp;Play</source>
        <translation>Re&amp;producir</translation>
    </message>
    <message>
        <source>C&amp;rop &amp;&amp; Trim</source>
        <translation>&amp;Recortar y cortar</translation>
    </message>
    <message>
        <source>Not a media file</source>
        <translation>No es un archivo multimedia</translation>
    </message>
    <message>
        <source>No player for this type of file is installed.</source>
        <translation>No hay ningún reproductor instalado para este tipo de archivo.</translation>
    </message>
    <message>
        <source>Files</source>
        <translation>Archivos</translation>
    </message>
</context>
<context>
    <name>mw::TFormAbout</name>
    <message>
        <source>About %1</source>
        <translation>Acerca de %1</translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation>Versión %1</translation>
    </message>
    <message>
        <source>Web site:</source>
        <translation>Sitio web:</translation>
    </message>
    <message>
        <source>Support:</source>
        <translation>Soporte:</translation>
    </message>
    <message>
        <source>Update download engine</source>
        <translation>Actualizar el motor de descarga</translation>
    </message>
    <message>
        <source>Click &quot;Updates...&quot; to look for a newer version.
The download page opens in your web browser.</source>
        <translation>Pulse «Actualizaciones...» para buscar una versión más reciente.
La página de descarga se abre en el navegador.</translation>
    </message>
    <message>
        <source>&amp;Updates...</source>
        <translation>&amp;Actualizaciones...</translation>
    </message>
    <message>
        <source>Product information</source>
        <translation>Información del producto</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;Aceptar</translation>
    </message>
    <message>
        <source>Updating...</source>
        <translation>Actualizando...</translation>
    </message>
    <message>
        <source>&amp;Language:</source>
        <translation>&amp;Idioma:</translation>
    </message>
    <message>
        <source>System default</source>
        <translation>El del sistema</translation>
    </message>
    <message>
        <source>The language changes at the next start.</source>
        <translation>El idioma cambia en el próximo inicio.</translation>
    </message>
    <message>
        <source>Update now</source>
        <translation>Actualizar ahora</translation>
    </message>
    <message>
        <source>Roll back</source>
        <translation>Revertir</translation>
    </message>
    <message>
        <source>Keep the download engine up to date</source>
        <translation>Mantener actualizado el motor de descarga</translation>
    </message>
    <message>
        <source>Channel:</source>
        <translation>Canal:</translation>
    </message>
    <message>
        <source>%1 %2, %3, channel %4
deno %5</source>
        <translation>%1 %2, %3, canal %4
deno %5</translation>
    </message>
    <message>
        <source>The program&apos;s own engine is not installed.</source>
        <translation>El motor de descarga propio del programa no está instalado.</translation>
    </message>
    <message>
        <source>Last check: never</source>
        <translation>Última comprobación: nunca</translation>
    </message>
    <message>
        <source>Last check: today</source>
        <translation>Última comprobación: hoy</translation>
    </message>
    <message>
        <source>Last check: 1 day ago</source>
        <translation>Última comprobación: hace 1 día</translation>
    </message>
    <message numerus="yes">
        <source>Last check: %n days ago</source>
        <translation>
            <numerusform>Última comprobación: hace %n día</numerusform>
            <numerusform>Última comprobación: hace %n días</numerusform>
        </translation>
    </message>
    <message>
        <source>An update of the download engine is running.</source>
        <translation>Hay una actualización del motor de descarga en curso.</translation>
    </message>
    <message>
        <source>Rolling back...</source>
        <translation>Revirtiendo...</translation>
    </message>
</context>
<context>
    <name>mw::TFormFailedAddFile</name>
    <message>
        <source>Failed to Add Files</source>
        <translation>No se pudieron añadir los archivos</translation>
    </message>
    <message>
        <source>Failed to add the following files. The converter might not support the file type or might not support the codec that was used to compress the file. Click &quot;More Information&quot; to view a list of supported file types and releavant codecs.</source>
        <translation>No se pudieron añadir los siguientes archivos. Puede que el convertidor no admita el tipo de archivo o el códec con el que se comprimió. Pulse «Más información» para ver la lista de tipos de archivo y códecs compatibles.</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Archivo</translation>
    </message>
    <message>
        <source>More Information...</source>
        <translation>Más información...</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Cerrar</translation>
    </message>
</context>
<context>
    <name>mw::TFormLog</name>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;Aceptar</translation>
    </message>
    <message>
        <source>&amp;Delete Log</source>
        <translation>&amp;Borrar el registro</translation>
    </message>
    <message>
        <source>&amp;Save Log...</source>
        <translation>&amp;Guardar el registro...</translation>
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
        <translation>Minimizar</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Cerrar</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Salir</translation>
    </message>
    <message>
        <source>Help Content</source>
        <translation>Contenido de la ayuda</translation>
    </message>
    <message>
        <source>How Tos &amp;&amp; Tutorial Videos...</source>
        <translation>Guías &amp;&amp; vídeos...</translation>
    </message>
    <message>
        <source>Home Page...</source>
        <translation>Página de inicio...</translation>
    </message>
    <message>
        <source>More Free Tools...</source>
        <translation>Más herramientas gratuitas...</translation>
    </message>
    <message>
        <source>Check for Updates...</source>
        <translation>Buscar actualizaciones...</translation>
    </message>
    <message>
        <source>Contact Technical Support...</source>
        <translation>Contactar con el soporte técnico...</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Acerca de</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Sí</translation>
    </message>
    <message>
        <source>Not now</source>
        <translation>Ahora no</translation>
    </message>
</context>
<context>
    <name>mw::TFormShutdown</name>
    <message>
        <source>Shutdown</source>
        <translation>Apagado</translation>
    </message>
    <message>
        <source>Warning!</source>
        <translation>¡Atención!</translation>
    </message>
    <message>
        <source>If you don&apos;t press cancel now, 
%1
will shut down the computer.</source>
        <translation>Si no pulsa Cancelar ahora,
%1
apagará el equipo.</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Cancelar</translation>
    </message>
</context>
<context>
    <name>mw::TFormYouTubeHQ</name>
    <message>
        <source>Prefer YouTube high quality</source>
        <translation>Preferir alta calidad de YouTube</translation>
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
        <translation>Vídeo</translation>
    </message>
    <message>
        <source>Audio</source>
        <translation>Audio</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;Aceptar</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Cancelar</translation>
    </message>
</context>
<context>
    <name>mw::TLinkPage</name>
    <message>
        <source>&amp;Paste</source>
        <translation>&amp;Pegar</translation>
    </message>
    <message>
        <source>&amp;Remove</source>
        <translation>&amp;Quitar</translation>
    </message>
    <message>
        <source>E&amp;mpty</source>
        <translation>&amp;Vaciar</translation>
    </message>
    <message>
        <source>&amp;Output directory:</source>
        <translation>Carpeta de sal&amp;ida:</translation>
    </message>
    <message>
        <source>&amp;Select...</source>
        <translation>&amp;Examinar...</translation>
    </message>
    <message>
        <source>Prefer YouTube high &amp;quality</source>
        <translation>Alta &amp;calidad de YouTube</translation>
    </message>
    <message>
        <source>Co&amp;nfig...</source>
        <translation>Aj&amp;ustes...</translation>
    </message>
    <message>
        <source>Automatic</source>
        <translation>Automático</translation>
    </message>
    <message>
        <source>Built-in</source>
        <translation>Integrado</translation>
    </message>
    <message>
        <source>Automatic: yt-dlp when it is installed, else the built-in downloader.
yt-dlp also takes links of other sites.</source>
        <translation>Automático: yt-dlp si está instalado; si no, el descargador integrado.
yt-dlp también acepta enlaces de otros sitios.</translation>
    </message>
    <message>
        <source>Download &amp;with:</source>
        <translation>Descargar c&amp;on:</translation>
    </message>
    <message>
        <source>Links</source>
        <translation>Enlaces</translation>
    </message>
    <message>
        <source>yt-dlp only: the built-in downloader takes one link at a time</source>
        <translation>Solo yt-dlp: el descargador integrado descarga un enlace cada vez</translation>
    </message>
    <message>
        <source>Downlo&amp;ad</source>
        <translation>Descar&amp;gar</translation>
    </message>
    <message>
        <source>links at once</source>
        <translation>enlaces a la vez</translation>
    </message>
</context>
<context>
    <name>mw::TModePage</name>
    <message>
        <source>&amp;Download video from YouTube</source>
        <translation>&amp;Descargar un vídeo de YouTube</translation>
    </message>
    <message>
        <source>&amp;Convert audio/video (previously downloaded) from file</source>
        <translation>&amp;Convertir audio o vídeo de un archivo</translation>
    </message>
</context>
<context>
    <name>mw::TOutputPageView</name>
    <message>
        <source>&amp;Output directory:</source>
        <translation>Carpeta de sal&amp;ida:</translation>
    </message>
    <message>
        <source>&amp;Select...</source>
        <translation>&amp;Examinar...</translation>
    </message>
    <message>
        <source>Convert to:</source>
        <translation>Convertir a:</translation>
    </message>
    <message>
        <source>Preset:</source>
        <translation>Perfil:</translation>
    </message>
    <message>
        <source>Presets</source>
        <translation>Perfiles</translation>
    </message>
    <message>
        <source>Even out loudness (EBU R128)</source>
        <translation>Igualar la sonoridad (EBU R128)</translation>
    </message>
    <message>
        <source>Loudness target</source>
        <translation>Sonoridad objetivo</translation>
    </message>
    <message>
        <source>−16 LUFS (web, music)</source>
        <translation>−16 LUFS (web, música)</translation>
    </message>
    <message>
        <source>−23 LUFS (broadcast)</source>
        <translation>−23 LUFS (radiodifusión)</translation>
    </message>
    <message>
        <source>Video</source>
        <translation>Vídeo</translation>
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
        <translation>Cerrar la vista previa (Esc)</translation>
    </message>
</context>
<context>
    <name>mw::TSummaryPage</name>
    <message>
        <source>%s has finished the conversion.</source>
        <translation>%s ha terminado la conversión.</translation>
    </message>
    <message>
        <source>%s has finished the downloading.</source>
        <translation>%s ha terminado la descarga.</translation>
    </message>
    <message>
        <source>Summary</source>
        <translation>Resumen</translation>
    </message>
    <message>
        <source>Total files:</source>
        <translation>Archivos en total:</translation>
    </message>
    <message>
        <source>Successed:</source>
        <translation>Correctos:</translation>
    </message>
    <message>
        <source>Failed:</source>
        <translation>Con error:</translation>
    </message>
    <message>
        <source>To convert other files, click &quot;Finish&quot;. Click &quot;Exit&quot; to quit %s.</source>
        <translation>Para convertir otros archivos, pulse «Finalizar». Pulse «Salir» para cerrar %s.</translation>
    </message>
    <message>
        <source>Open folder</source>
        <translation>Abrir la carpeta</translation>
    </message>
    <message>
        <source>&amp;Convert the downloaded file(s) now! </source>
        <translation>¡&amp;Convertir ahora los archivos descargados! </translation>
    </message>
</context>
</TS>
