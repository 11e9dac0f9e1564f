<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pt_BR">
<context>
    <name>TEngineManager</name>
    <message>
        <source>Fetching %1</source>
        <translation>Obtendo %1</translation>
    </message>
    <message>
        <source>Verifying the signature</source>
        <translation>Verificando a assinatura</translation>
    </message>
    <message>
        <source>Checking %1</source>
        <translation>Verificando %1</translation>
    </message>
    <message>
        <source>Installing</source>
        <translation>Instalando</translation>
    </message>
    <message>
        <source>Installed %1 %2 and deno %3.</source>
        <translation>%1 %2 e deno %3 foram instalados.</translation>
    </message>
    <message>
        <source>Up to date: %1 %2 and deno %3.</source>
        <translation>Atualizado: %1 %2 e deno %3.</translation>
    </message>
    <message>
        <source>Rolled back to %1 %2 and deno %3.</source>
        <translation>Revertido para %1 %2 e deno %3.</translation>
    </message>
    <message>
        <source>No download engine of the program&apos;s own is installed.</source>
        <translation>Nenhum mecanismo de download próprio do programa está instalado.</translation>
    </message>
    <message>
        <source>No earlier download engine is kept to roll back to.</source>
        <translation>Nenhum mecanismo de download anterior foi guardado para reverter.</translation>
    </message>
</context>
<context>
    <name>TFormMain</name>
    <message>
        <source>&amp;Help</source>
        <translation>A&amp;juda</translation>
    </message>
    <message>
        <source>&amp;Log</source>
        <translation>&amp;Registro</translation>
    </message>
    <message>
        <source>&amp;Back</source>
        <translation>&amp;Voltar</translation>
    </message>
    <message>
        <source>&amp;Next</source>
        <translation>&amp;Avançar</translation>
    </message>
    <message>
        <source>&amp;Convert</source>
        <translation>&amp;Converter</translation>
    </message>
    <message>
        <source>&amp;Join Now</source>
        <translation>&amp;Unir agora</translation>
    </message>
    <message>
        <source>&amp;Finish</source>
        <translation>Concl&amp;uir</translation>
    </message>
    <message>
        <source>&amp;Download</source>
        <translation>&amp;Baixar</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Sair</translation>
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
        <translation>Deseja mesmo interromper o download?</translation>
    </message>
    <message>
        <source>Welcome to %s! What do you want to do?</source>
        <translation>Bem-vindo ao %s! O que você deseja fazer?</translation>
    </message>
    <message>
        <source>Select the file(s) you want to convert. Use &quot;Move Up&quot; and &quot;Move Down&quot; to change the order.</source>
        <translation>Escolha os arquivos que deseja converter. &quot;Mover para cima&quot; e &quot;Mover para baixo&quot; mudam a ordem.</translation>
    </message>
    <message>
        <source>Select an output mode and specify a path for the output files.</source>
        <translation>Escolha um formato de saída e a pasta dos arquivos convertidos.</translation>
    </message>
    <message>
        <source>Conversion information.</source>
        <translation>Andamento da conversão.</translation>
    </message>
    <message>
        <source>The conversion is finished.</source>
        <translation>A conversão foi concluída.</translation>
    </message>
    <message>
        <source>Copy a YouTube link from your browser address bar and Paste here</source>
        <translation>Copie um link do YouTube da barra de endereços do navegador e cole aqui</translation>
    </message>
    <message>
        <source>Downloading information.</source>
        <translation>Andamento do download.</translation>
    </message>
    <message>
        <source>The downloading is finished.</source>
        <translation>O download foi concluído.</translation>
    </message>
    <message>
        <source>Are you sure to cancel and go back?</source>
        <translation>Deseja mesmo cancelar e voltar?</translation>
    </message>
    <message>
        <source>Are you sure to cancel?</source>
        <translation>Deseja mesmo cancelar?</translation>
    </message>
    <message>
        <source>Please add the video files you want to convert</source>
        <translation>Adicione os arquivos de vídeo que deseja converter</translation>
    </message>
    <message>
        <source>Are you sure to quit now?</source>
        <translation>Deseja mesmo sair agora?</translation>
    </message>
    <message>
        <source>Fail to create directory! Please check if output folder have the right format!</source>
        <translation>Não foi possível criar a pasta! Verifique se a pasta de saída está escrita corretamente.</translation>
    </message>
    <message>
        <source>Do you really want to cancel the conversion?</source>
        <translation>Deseja mesmo interromper a conversão?</translation>
    </message>
    <message>
        <source>Waiting...</source>
        <translation>Aguardando...</translation>
    </message>
    <message>
        <source>Converting...</source>
        <translation>Convertendo...</translation>
    </message>
    <message>
        <source>Finish.</source>
        <translation>Concluído.</translation>
    </message>
    <message>
        <source>Failed.</source>
        <translation>Falhou.</translation>
    </message>
    <message>
        <source>Output file:</source>
        <translation>Arquivo de saída:</translation>
    </message>
    <message>
        <source>Current file:</source>
        <translation>Arquivo atual:</translation>
    </message>
    <message>
        <source>Paused.</source>
        <translation>Pausado.</translation>
    </message>
    <message>
        <source>Downloads from today&apos;s sites need the current download engine (yt-dlp and deno, about 90 MB). Get it now?</source>
        <translation>Downloads dos sites atuais precisam do programa de download atualizado (yt-dlp e deno, cerca de 90 MB). Baixar agora?</translation>
    </message>
    <message>
        <source>Download engine (yt-dlp and deno)</source>
        <translation>Programa de download (yt-dlp e deno)</translation>
    </message>
    <message>
        <source>Getting the download engine...</source>
        <translation>Obtendo o programa de download...</translation>
    </message>
</context>
<context>
    <name>TRunJournal</name>
    <message>
        <source>The last conversion was interrupted: %1 of %2 files are done. Convert the remaining %3?</source>
        <translation>A última conversão foi interrompida: %1 de %2 arquivos estão prontos. Converter os %3 restantes?</translation>
    </message>
    <message>
        <source>The last download was interrupted: %1 of %2 links are done. Download the remaining %3?</source>
        <translation>O último download foi interrompido: %1 de %2 links estão prontos. Baixar os %3 restantes?</translation>
    </message>
</context>
<context>
    <name>TSourceList</name>
    <message>
        <source>Duration: %1</source>
        <translation>Duração: %1</translation>
    </message>
    <message>
        <source>Bit rate: %1</source>
        <translation>Taxa de bits: %1</translation>
    </message>
    <message>
        <source>Audio Bit rate: %1</source>
        <translation>Taxa de bits do áudio: %1</translation>
    </message>
    <message>
        <source>Dimension: %1 x %2</source>
        <translation>Dimensões: %1 × %2</translation>
    </message>
    <message>
        <source>Audio Encoder: %1</source>
        <translation>Codec de áudio: %1</translation>
    </message>
    <message>
        <source>Duration is not preseted</source>
        <translation>desconhecida</translation>
    </message>
    <message>
        <source>Bit rate is not preseted</source>
        <translation>desconhecida</translation>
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
        <translation>Duração</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Situação</translation>
    </message>
    <message>
        <source>Progress</source>
        <translation>Progresso</translation>
    </message>
    <message>
        <source>Path</source>
        <translation>Caminho</translation>
    </message>
    <message>
        <source>Current file:</source>
        <translation>Arquivo atual:</translation>
    </message>
    <message>
        <source>Estimated overall time:</source>
        <translation>Tempo estimado:</translation>
    </message>
    <message>
        <source>Elapsed time:</source>
        <translation>Tempo decorrido:</translation>
    </message>
    <message>
        <source>Time left:</source>
        <translation>Tempo restante:</translation>
    </message>
    <message>
        <source>Overall Progress:</source>
        <translation>Progresso total:</translation>
    </message>
    <message>
        <source>Post-Progress Options</source>
        <translation>Ao terminar</translation>
    </message>
    <message>
        <source>&amp;Play a sound when conversion is finished</source>
        <translation>Tocar um &amp;som ao terminar a conversão</translation>
    </message>
    <message>
        <source>&amp;Shut down the computer after all tasks are finished</source>
        <translation>&amp;Desligar o computador ao terminar todas as tarefas</translation>
    </message>
    <message>
        <source>P&amp;review</source>
        <translation>&amp;Prévia</translation>
    </message>
    <message>
        <source>Show the pictures being converted in a small window</source>
        <translation>Mostrar numa janela pequena as imagens sendo convertidas</translation>
    </message>
    <message>
        <source>Auto: as many as convert the files fastest on this computer</source>
        <translation>Automático: quantos este computador converte mais rápido</translation>
    </message>
    <message>
        <source>Auto</source>
        <translation>Automático</translation>
    </message>
    <message>
        <source>Con&amp;vert</source>
        <translation>Conver&amp;ter</translation>
    </message>
    <message>
        <source>files at once</source>
        <translation>arquivos por vez</translation>
    </message>
    <message>
        <source>Width x Height</source>
        <translation>Largura x altura</translation>
    </message>
    <message>
        <source>Aspect Ratio</source>
        <translation>Proporção</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pausar</translation>
    </message>
    <message>
        <source>Hold the conversion; the times leave the pause out</source>
        <translation>Suspende a conversão; os tempos não contam a pausa</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>Continuar</translation>
    </message>
    <message>
        <source>Files</source>
        <translation>Arquivos</translation>
    </message>
</context>
<context>
    <name>mw::TDownloadChoices</name>
    <message>
        <source>None</source>
        <translation>Nenhum</translation>
    </message>
    <message>
        <source>Audio onl&amp;y</source>
        <translation>&amp;Somente áudio</translation>
    </message>
    <message>
        <source>Audio format</source>
        <translation>Formato de áudio</translation>
    </message>
    <message>
        <source>Original</source>
        <translation>Original</translation>
    </message>
    <message>
        <source>When a site asks to confirm that you are not a bot, the download engine
uses the cookies of this browser (sign in to the site there first).</source>
        <translation>Quando um site pede para confirmar que você não é um robô, o mecanismo de download
usa os cookies deste navegador (entre no site por ele antes).</translation>
    </message>
    <message>
        <source>Wait for premieres and streams that have not begun</source>
        <translation>Aguardar estreias e transmissões que ainda não começaram</translation>
    </message>
    <message>
        <source>Otherwise such a link is skipped, with the time it starts.</source>
        <translation>Caso contrário, o link é ignorado, com o horário em que começa.</translation>
    </message>
    <message>
        <source>Audio language:</source>
        <translation>Idioma do áudio:</translation>
    </message>
    <message>
        <source>Coo&amp;kies from:</source>
        <translation>Coo&amp;kies do:</translation>
    </message>
    <message>
        <source>Record live streams</source>
        <translation>Gravar transmissões ao vivo</translation>
    </message>
    <message>
        <source>A live stream is recorded until you stop it (at most 12 hours).
Otherwise such a link is skipped.</source>
        <translation>Uma transmissão ao vivo é gravada até você pará-la (no máximo 12 horas).
Caso contrário, esse link é ignorado.</translation>
    </message>
</context>
<context>
    <name>mw::TDownloadPagesView</name>
    <message>
        <source>&amp;Paste</source>
        <translation>C&amp;olar</translation>
    </message>
    <message>
        <source>&amp;Remove</source>
        <translation>Re&amp;mover</translation>
    </message>
    <message>
        <source>&amp;Empty</source>
        <translation>&amp;Limpar</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>Continuar</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pausar</translation>
    </message>
    <message>
        <source>This video is part of a playlist. Download the whole playlist, or only this video?</source>
        <translation>Este vídeo faz parte de uma playlist. Baixar a playlist inteira ou só este vídeo?</translation>
    </message>
    <message>
        <source>The whole playlist</source>
        <translation>A playlist inteira</translation>
    </message>
    <message>
        <source>Only this video</source>
        <translation>Só este vídeo</translation>
    </message>
    <message>
        <source>Add the video of this playlist?</source>
        <translation>Adicionar o vídeo desta playlist?</translation>
    </message>
    <message numerus="yes">
        <source>Add the %n videos of this playlist?</source>
        <translation>
            <numerusform>Adicionar o %n vídeo desta playlist?</numerusform>
            <numerusform>Adicionar os %n vídeos desta playlist?</numerusform>
        </translation>
    </message>
    <message>
        <source>The list has more than %1 videos; the first %1 are taken.</source>
        <translation>A lista tem mais de %1 vídeos; os primeiros %1 são usados.</translation>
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
        <translation>Situação</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Tamanho</translation>
    </message>
    <message>
        <source>Speed</source>
        <translation>Velocidade</translation>
    </message>
    <message>
        <source>Progress</source>
        <translation>Progresso</translation>
    </message>
    <message>
        <source>URL</source>
        <translation>Link</translation>
    </message>
    <message>
        <source>Current file:</source>
        <translation>Arquivo atual:</translation>
    </message>
    <message>
        <source>Status:</source>
        <translation>Situação:</translation>
    </message>
    <message>
        <source>Speed:</source>
        <translation>Velocidade:</translation>
    </message>
    <message>
        <source>Elapsed time:</source>
        <translation>Tempo decorrido:</translation>
    </message>
    <message>
        <source>Time left:</source>
        <translation>Tempo restante:</translation>
    </message>
    <message>
        <source>Quality:</source>
        <translation>Qualidade:</translation>
    </message>
    <message>
        <source>Progress:</source>
        <translation>Progresso:</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pausar</translation>
    </message>
    <message>
        <source>Downloads</source>
        <translation>Downloads</translation>
    </message>
    <message>
        <source>Stop recording</source>
        <translation>Parar a gravação</translation>
    </message>
</context>
<context>
    <name>mw::TFilePage</name>
    <message>
        <source>All Supported Formats</source>
        <translation>Todos os formatos compatíveis</translation>
    </message>
    <message>
        <source>All Video Formats (all types)</source>
        <translation>Todos os formatos de vídeo (todos os tipos)</translation>
    </message>
    <message>
        <source>All Audio Formats (all types)</source>
        <translation>Todos os formatos de áudio (todos os tipos)</translation>
    </message>
    <message>
        <source>All Files</source>
        <translation>Todos os arquivos</translation>
    </message>
    <message>
        <source>&amp;Add File(s)...</source>
        <translation>Adicionar arqu&amp;ivos...</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>&amp;Excluir</translation>
    </message>
    <message>
        <source>&amp;Clear</source>
        <translation>&amp;Limpar</translation>
    </message>
    <message>
        <source>&amp;Move Up</source>
        <translation>Mover para ci&amp;ma</translation>
    </message>
    <message>
        <source>M&amp;ove Down</source>
        <translation>Mover para &amp;baixo</translation>
    </message>
    <message>
        <source>&amp;Play</source>
        <translation>Re&amp;produzir</translation>
    </message>
    <message>
        <source>C&amp;rop &amp;&amp; Trim</source>
        <translation>&amp;Recortar e aparar</translation>
    </message>
    <message>
        <source>Not a media file</source>
        <translation>Não é um arquivo de mídia</translation>
    </message>
    <message>
        <source>No player for this type of file is installed.</source>
        <translation>Nenhum reprodutor está instalado para este tipo de arquivo.</translation>
    </message>
    <message>
        <source>Files</source>
        <translation>Arquivos</translation>
    </message>
</context>
<context>
    <name>mw::TFormAbout</name>
    <message>
        <source>About %1</source>
        <translation>Sobre o %1</translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation>Versão %1</translation>
    </message>
    <message>
        <source>Web site:</source>
        <translation>Site:</translation>
    </message>
    <message>
        <source>Support:</source>
        <translation>Suporte:</translation>
    </message>
    <message>
        <source>Update download engine</source>
        <translation>Atualizar o programa de download</translation>
    </message>
    <message>
        <source>Click &quot;Updates...&quot; to look for a newer version.
The download page opens in your web browser.</source>
        <translation>Clique em &quot;Atualizações...&quot; para procurar uma versão mais recente.
A página de download abre no navegador.</translation>
    </message>
    <message>
        <source>&amp;Updates...</source>
        <translation>&amp;Atualizações...</translation>
    </message>
    <message>
        <source>Product information</source>
        <translation>Informações do produto</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>Updating...</source>
        <translation>Atualizando...</translation>
    </message>
    <message>
        <source>&amp;Language:</source>
        <translation>&amp;Idioma:</translation>
    </message>
    <message>
        <source>System default</source>
        <translation>O do sistema</translation>
    </message>
    <message>
        <source>The language changes at the next start.</source>
        <translation>O idioma muda na próxima inicialização.</translation>
    </message>
    <message>
        <source>Update now</source>
        <translation>Atualizar agora</translation>
    </message>
    <message>
        <source>Roll back</source>
        <translation>Reverter</translation>
    </message>
    <message>
        <source>Keep the download engine up to date</source>
        <translation>Manter o programa de download atualizado</translation>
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
        <translation>O programa de download próprio do aplicativo não está instalado.</translation>
    </message>
    <message>
        <source>Last check: never</source>
        <translation>Última verificação: nunca</translation>
    </message>
    <message>
        <source>Last check: today</source>
        <translation>Última verificação: hoje</translation>
    </message>
    <message>
        <source>Last check: 1 day ago</source>
        <translation>Última verificação: há 1 dia</translation>
    </message>
    <message numerus="yes">
        <source>Last check: %n days ago</source>
        <translation>
            <numerusform>Última verificação: há %n dia</numerusform>
            <numerusform>Última verificação: há %n dias</numerusform>
        </translation>
    </message>
    <message>
        <source>An update of the download engine is running.</source>
        <translation>Uma atualização do programa de download está em andamento.</translation>
    </message>
    <message>
        <source>Rolling back...</source>
        <translation>Revertendo...</translation>
    </message>
</context>
<context>
    <name>mw::TFormFailedAddFile</name>
    <message>
        <source>Failed to Add Files</source>
        <translation>Falha ao adicionar arquivos</translation>
    </message>
    <message>
        <source>Failed to add the following files. The converter might not support the file type or might not support the codec that was used to compress the file. Click &quot;More Information&quot; to view a list of supported file types and releavant codecs.</source>
        <translation>Não foi possível adicionar os arquivos a seguir. O conversor talvez não suporte o tipo de arquivo ou o codec usado para comprimi-lo. Clique em &quot;Mais informações&quot; para ver a lista de tipos de arquivo e codecs compatíveis.</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Arquivo</translation>
    </message>
    <message>
        <source>More Information...</source>
        <translation>Mais informações...</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fechar</translation>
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
        <translation>&amp;Excluir registro</translation>
    </message>
    <message>
        <source>&amp;Save Log...</source>
        <translation>&amp;Salvar registro...</translation>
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
        <translation>Fechar</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Sair</translation>
    </message>
    <message>
        <source>Help Content</source>
        <translation>Conteúdo da ajuda</translation>
    </message>
    <message>
        <source>How Tos &amp;&amp; Tutorial Videos...</source>
        <translation>Guias &amp;&amp; vídeos...</translation>
    </message>
    <message>
        <source>Home Page...</source>
        <translation>Página inicial...</translation>
    </message>
    <message>
        <source>More Free Tools...</source>
        <translation>Mais ferramentas gratuitas...</translation>
    </message>
    <message>
        <source>Check for Updates...</source>
        <translation>Procurar atualizações...</translation>
    </message>
    <message>
        <source>Contact Technical Support...</source>
        <translation>Falar com o suporte técnico...</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Sobre</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Sim</translation>
    </message>
    <message>
        <source>Not now</source>
        <translation>Agora não</translation>
    </message>
</context>
<context>
    <name>mw::TFormShutdown</name>
    <message>
        <source>Shutdown</source>
        <translation>Desligamento</translation>
    </message>
    <message>
        <source>Warning!</source>
        <translation>Atenção!</translation>
    </message>
    <message>
        <source>If you don&apos;t press cancel now, 
%1
will shut down the computer.</source>
        <translation>Se você não clicar em Cancelar agora,
o %1
vai desligar o computador.</translation>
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
        <translation>Preferir alta qualidade do YouTube</translation>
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
        <translation>Áudio</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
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
        <translation>C&amp;olar</translation>
    </message>
    <message>
        <source>&amp;Remove</source>
        <translation>Re&amp;mover</translation>
    </message>
    <message>
        <source>E&amp;mpty</source>
        <translation>&amp;Limpar</translation>
    </message>
    <message>
        <source>&amp;Output directory:</source>
        <translation>&amp;Pasta de saída:</translation>
    </message>
    <message>
        <source>&amp;Select...</source>
        <translation>Procur&amp;ar...</translation>
    </message>
    <message>
        <source>Prefer YouTube high &amp;quality</source>
        <translation>Alta &amp;qualidade do YouTube</translation>
    </message>
    <message>
        <source>Co&amp;nfig...</source>
        <translation>Con&amp;figurar...</translation>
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
        <translation>Automático: o yt-dlp, se estiver instalado; senão, o baixador integrado.
O yt-dlp também aceita links de outros sites.</translation>
    </message>
    <message>
        <source>Download &amp;with:</source>
        <translation>Baixar &amp;com:</translation>
    </message>
    <message>
        <source>Links</source>
        <translation>Links</translation>
    </message>
    <message>
        <source>yt-dlp only: the built-in downloader takes one link at a time</source>
        <translation>Só yt-dlp: o baixador integrado baixa um link por vez</translation>
    </message>
    <message>
        <source>Downlo&amp;ad</source>
        <translation>Bai&amp;xar</translation>
    </message>
    <message>
        <source>links at once</source>
        <translation>links por vez</translation>
    </message>
</context>
<context>
    <name>mw::TModePage</name>
    <message>
        <source>&amp;Download video from YouTube</source>
        <translation>&amp;Baixar vídeo do YouTube</translation>
    </message>
    <message>
        <source>&amp;Convert audio/video (previously downloaded) from file</source>
        <translation>&amp;Converter áudio ou vídeo de um arquivo</translation>
    </message>
</context>
<context>
    <name>mw::TOutputPageView</name>
    <message>
        <source>&amp;Output directory:</source>
        <translation>&amp;Pasta de saída:</translation>
    </message>
    <message>
        <source>&amp;Select...</source>
        <translation>Procur&amp;ar...</translation>
    </message>
    <message>
        <source>Convert to:</source>
        <translation>Converter para:</translation>
    </message>
    <message>
        <source>Preset:</source>
        <translation>Perfil:</translation>
    </message>
    <message>
        <source>Presets</source>
        <translation>Perfis</translation>
    </message>
    <message>
        <source>Even out loudness (EBU R128)</source>
        <translation>Equalizar a sonoridade (EBU R128)</translation>
    </message>
    <message>
        <source>Loudness target</source>
        <translation>Sonoridade-alvo</translation>
    </message>
    <message>
        <source>−16 LUFS (web, music)</source>
        <translation>−16 LUFS (web, música)</translation>
    </message>
    <message>
        <source>−23 LUFS (broadcast)</source>
        <translation>−23 LUFS (radiodifusão)</translation>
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
        <translation>Áudio</translation>
    </message>
</context>
<context>
    <name>mw::TPreviewWindow</name>
    <message>
        <source>Close the preview (Esc)</source>
        <translation>Fechar a prévia (Esc)</translation>
    </message>
</context>
<context>
    <name>mw::TSummaryPage</name>
    <message>
        <source>%s has finished the conversion.</source>
        <translation>O %s concluiu a conversão.</translation>
    </message>
    <message>
        <source>%s has finished the downloading.</source>
        <translation>O %s concluiu o download.</translation>
    </message>
    <message>
        <source>Summary</source>
        <translation>Resumo</translation>
    </message>
    <message>
        <source>Total files:</source>
        <translation>Total de arquivos:</translation>
    </message>
    <message>
        <source>Successed:</source>
        <translation>Com sucesso:</translation>
    </message>
    <message>
        <source>Failed:</source>
        <translation>Com falha:</translation>
    </message>
    <message>
        <source>To convert other files, click &quot;Finish&quot;. Click &quot;Exit&quot; to quit %s.</source>
        <translation>Para converter outros arquivos, clique em &quot;Concluir&quot;. Clique em &quot;Sair&quot; para fechar o %s.</translation>
    </message>
    <message>
        <source>Open folder</source>
        <translation>Abrir pasta</translation>
    </message>
    <message>
        <source>&amp;Convert the downloaded file(s) now! </source>
        <translation>&amp;Converter os arquivos baixados agora! </translation>
    </message>
</context>
</TS>
