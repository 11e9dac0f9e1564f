<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr">
<context>
    <name>TEngineManager</name>
    <message>
        <source>Fetching %1</source>
        <translation>Récupération de %1</translation>
    </message>
    <message>
        <source>Verifying the signature</source>
        <translation>Vérification de la signature</translation>
    </message>
    <message>
        <source>Checking %1</source>
        <translation>Vérification de %1</translation>
    </message>
    <message>
        <source>Installing</source>
        <translation>Installation</translation>
    </message>
    <message>
        <source>Installed %1 %2 and deno %3.</source>
        <translation>%1 %2 et deno %3 sont installés.</translation>
    </message>
    <message>
        <source>Up to date: %1 %2 and deno %3.</source>
        <translation>À jour : %1 %2 et deno %3.</translation>
    </message>
    <message>
        <source>Rolled back to %1 %2 and deno %3.</source>
        <translation>Retour à %1 %2 et deno %3.</translation>
    </message>
    <message>
        <source>No download engine of the program&apos;s own is installed.</source>
        <translation>Aucun moteur de téléchargement propre au programme n&apos;est installé.</translation>
    </message>
    <message>
        <source>No earlier download engine is kept to roll back to.</source>
        <translation>Aucun moteur de téléchargement antérieur n&apos;est conservé pour y revenir.</translation>
    </message>
</context>
<context>
    <name>TFormMain</name>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Aide</translation>
    </message>
    <message>
        <source>&amp;Log</source>
        <translation>&amp;Journal</translation>
    </message>
    <message>
        <source>&amp;Back</source>
        <translation>&amp;Précédent</translation>
    </message>
    <message>
        <source>&amp;Next</source>
        <translation>&amp;Suivant</translation>
    </message>
    <message>
        <source>&amp;Convert</source>
        <translation>&amp;Convertir</translation>
    </message>
    <message>
        <source>&amp;Join Now</source>
        <translation>Ass&amp;embler</translation>
    </message>
    <message>
        <source>&amp;Finish</source>
        <translation>&amp;Terminer</translation>
    </message>
    <message>
        <source>&amp;Download</source>
        <translation>&amp;Télécharger</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Quitter</translation>
    </message>
    <message>
        <source>Canc&amp;el</source>
        <translation>A&amp;nnuler</translation>
    </message>
</context>
<context>
    <name>TPageController</name>
    <message>
        <source>Do you really want to cancel the downloading?</source>
        <translation>Voulez-vous vraiment interrompre le téléchargement ?</translation>
    </message>
    <message>
        <source>Welcome to %s! What do you want to do?</source>
        <translation>Bienvenue dans %s ! Que voulez-vous faire ?</translation>
    </message>
    <message>
        <source>Select the file(s) you want to convert. Use &quot;Move Up&quot; and &quot;Move Down&quot; to change the order.</source>
        <translation>Choisissez les fichiers à convertir. « Monter » et « Descendre » changent leur ordre.</translation>
    </message>
    <message>
        <source>Select an output mode and specify a path for the output files.</source>
        <translation>Choisissez un format de sortie et le dossier des fichiers convertis.</translation>
    </message>
    <message>
        <source>Conversion information.</source>
        <translation>Déroulement de la conversion.</translation>
    </message>
    <message>
        <source>The conversion is finished.</source>
        <translation>La conversion est terminée.</translation>
    </message>
    <message>
        <source>Copy a YouTube link from your browser address bar and Paste here</source>
        <translation>Copiez un lien YouTube depuis la barre d&apos;adresse du navigateur et collez-le ici</translation>
    </message>
    <message>
        <source>Downloading information.</source>
        <translation>Déroulement du téléchargement.</translation>
    </message>
    <message>
        <source>The downloading is finished.</source>
        <translation>Le téléchargement est terminé.</translation>
    </message>
    <message>
        <source>Are you sure to cancel and go back?</source>
        <translation>Voulez-vous vraiment annuler et revenir en arrière ?</translation>
    </message>
    <message>
        <source>Are you sure to cancel?</source>
        <translation>Voulez-vous vraiment annuler ?</translation>
    </message>
    <message>
        <source>Please add the video files you want to convert</source>
        <translation>Ajoutez les fichiers vidéo à convertir</translation>
    </message>
    <message>
        <source>Are you sure to quit now?</source>
        <translation>Voulez-vous vraiment quitter maintenant ?</translation>
    </message>
    <message>
        <source>Fail to create directory! Please check if output folder have the right format!</source>
        <translation>Impossible de créer le dossier ! Vérifiez que le dossier de sortie est correctement indiqué.</translation>
    </message>
    <message>
        <source>Do you really want to cancel the conversion?</source>
        <translation>Voulez-vous vraiment interrompre la conversion ?</translation>
    </message>
    <message>
        <source>Waiting...</source>
        <translation>En attente...</translation>
    </message>
    <message>
        <source>Converting...</source>
        <translation>Conversion...</translation>
    </message>
    <message>
        <source>Finish.</source>
        <translation>Terminé.</translation>
    </message>
    <message>
        <source>Failed.</source>
        <translation>Échec.</translation>
    </message>
    <message>
        <source>Output file:</source>
        <translation>Fichier de sortie :</translation>
    </message>
    <message>
        <source>Current file:</source>
        <translation>Fichier en cours :</translation>
    </message>
    <message>
        <source>Paused.</source>
        <translation>En pause.</translation>
    </message>
    <message>
        <source>Downloads from today&apos;s sites need the current download engine (yt-dlp and deno, about 90 MB). Get it now?</source>
        <translation>Les téléchargements depuis les sites actuels nécessitent le moteur de téléchargement à jour (yt-dlp et deno, environ 90 Mo). Le récupérer maintenant ?</translation>
    </message>
    <message>
        <source>Download engine (yt-dlp and deno)</source>
        <translation>Moteur de téléchargement (yt-dlp et deno)</translation>
    </message>
    <message>
        <source>Getting the download engine...</source>
        <translation>Récupération du moteur de téléchargement...</translation>
    </message>
</context>
<context>
    <name>TRunJournal</name>
    <message>
        <source>The last conversion was interrupted: %1 of %2 files are done. Convert the remaining %3?</source>
        <translation>La dernière conversion a été interrompue : %1 fichiers sur %2 sont terminés. Convertir les %3 restants ?</translation>
    </message>
    <message>
        <source>The last download was interrupted: %1 of %2 links are done. Download the remaining %3?</source>
        <translation>Le dernier téléchargement a été interrompu : %1 liens sur %2 sont terminés. Télécharger les %3 restants ?</translation>
    </message>
</context>
<context>
    <name>TSourceList</name>
    <message>
        <source>Duration: %1</source>
        <translation>Durée : %1</translation>
    </message>
    <message>
        <source>Bit rate: %1</source>
        <translation>Débit : %1</translation>
    </message>
    <message>
        <source>Audio Bit rate: %1</source>
        <translation>Débit audio : %1</translation>
    </message>
    <message>
        <source>Dimension: %1 x %2</source>
        <translation>Dimensions : %1 × %2</translation>
    </message>
    <message>
        <source>Audio Encoder: %1</source>
        <translation>Codec audio : %1</translation>
    </message>
    <message>
        <source>Duration is not preseted</source>
        <translation>inconnue</translation>
    </message>
    <message>
        <source>Bit rate is not preseted</source>
        <translation>inconnu</translation>
    </message>
</context>
<context>
    <name>mw::TConvertingPage</name>
    <message>
        <source>Name</source>
        <translation>Nom</translation>
    </message>
    <message>
        <source>Duration</source>
        <translation>Durée</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>État</translation>
    </message>
    <message>
        <source>Progress</source>
        <translation>Progression</translation>
    </message>
    <message>
        <source>Path</source>
        <translation>Chemin</translation>
    </message>
    <message>
        <source>Current file:</source>
        <translation>Fichier en cours :</translation>
    </message>
    <message>
        <source>Estimated overall time:</source>
        <translation>Durée estimée :</translation>
    </message>
    <message>
        <source>Elapsed time:</source>
        <translation>Temps écoulé :</translation>
    </message>
    <message>
        <source>Time left:</source>
        <translation>Temps restant :</translation>
    </message>
    <message>
        <source>Overall Progress:</source>
        <translation>Progression :</translation>
    </message>
    <message>
        <source>Post-Progress Options</source>
        <translation>À la fin</translation>
    </message>
    <message>
        <source>&amp;Play a sound when conversion is finished</source>
        <translation>Émettre un son à la &amp;fin de la conversion</translation>
    </message>
    <message>
        <source>&amp;Shut down the computer after all tasks are finished</source>
        <translation>É&amp;teindre l&apos;ordinateur une fois toutes les tâches terminées</translation>
    </message>
    <message>
        <source>P&amp;review</source>
        <translation>Ape&amp;rçu</translation>
    </message>
    <message>
        <source>Show the pictures being converted in a small window</source>
        <translation>Afficher les images en cours de conversion dans une petite fenêtre</translation>
    </message>
    <message>
        <source>Auto: as many as convert the files fastest on this computer</source>
        <translation>Auto : autant que cet ordinateur en convertit le plus vite</translation>
    </message>
    <message>
        <source>Auto</source>
        <translation>Auto</translation>
    </message>
    <message>
        <source>Con&amp;vert</source>
        <translation>&amp;Convertir</translation>
    </message>
    <message>
        <source>files at once</source>
        <translation>fichiers à la fois</translation>
    </message>
    <message>
        <source>Width x Height</source>
        <translation>Largeur x hauteur</translation>
    </message>
    <message>
        <source>Aspect Ratio</source>
        <translation>Format d&apos;image</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>Hold the conversion; the times leave the pause out</source>
        <translation>Suspendre la conversion ; les durées ne comptent pas la pause</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>Reprendre</translation>
    </message>
    <message>
        <source>Files</source>
        <translation>Fichiers</translation>
    </message>
</context>
<context>
    <name>mw::TDownloadChoices</name>
    <message>
        <source>None</source>
        <translation>Aucun</translation>
    </message>
    <message>
        <source>Audio onl&amp;y</source>
        <translation>Audio seu&amp;lement</translation>
    </message>
    <message>
        <source>Audio format</source>
        <translation>Format audio</translation>
    </message>
    <message>
        <source>Original</source>
        <translation>Originale</translation>
    </message>
    <message>
        <source>When a site asks to confirm that you are not a bot, the download engine
uses the cookies of this browser (sign in to the site there first).</source>
        <translation>Quand un site demande de confirmer que vous n&apos;êtes pas un robot, le moteur de téléchargement
utilise les cookies de ce navigateur (connectez-vous d&apos;abord au site dans ce navigateur).</translation>
    </message>
    <message>
        <source>Wait for premieres and streams that have not begun</source>
        <translation>Attendre les premières et les directs qui n&apos;ont pas commencé</translation>
    </message>
    <message>
        <source>Otherwise such a link is skipped, with the time it starts.</source>
        <translation>Sinon, un tel lien est ignoré, avec l&apos;heure à laquelle il commence.</translation>
    </message>
    <message>
        <source>Audio language:</source>
        <translation>Langue de l&apos;audio :</translation>
    </message>
    <message>
        <source>Coo&amp;kies from:</source>
        <translation>Coo&amp;kies de :</translation>
    </message>
    <message>
        <source>Record live streams</source>
        <translation>Enregistrer les directs</translation>
    </message>
    <message>
        <source>A live stream is recorded until you stop it (at most 12 hours).
Otherwise such a link is skipped.</source>
        <translation>Un direct est enregistré jusqu’à ce que vous l’arrêtiez (12 heures au plus).
Sinon, un tel lien est ignoré.</translation>
    </message>
</context>
<context>
    <name>mw::TDownloadPagesView</name>
    <message>
        <source>&amp;Paste</source>
        <translation>&amp;Coller</translation>
    </message>
    <message>
        <source>&amp;Remove</source>
        <translation>&amp;Retirer</translation>
    </message>
    <message>
        <source>&amp;Empty</source>
        <translation>&amp;Vider</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>Reprendre</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>This video is part of a playlist. Download the whole playlist, or only this video?</source>
        <translation>Cette vidéo fait partie d&apos;une playlist. Télécharger toute la playlist, ou seulement cette vidéo ?</translation>
    </message>
    <message>
        <source>The whole playlist</source>
        <translation>Toute la playlist</translation>
    </message>
    <message>
        <source>Only this video</source>
        <translation>Seulement cette vidéo</translation>
    </message>
    <message>
        <source>Add the video of this playlist?</source>
        <translation>Ajouter la vidéo de cette playlist ?</translation>
    </message>
    <message numerus="yes">
        <source>Add the %n videos of this playlist?</source>
        <translation>
            <numerusform>Ajouter la %n vidéo de cette playlist ?</numerusform>
            <numerusform>Ajouter les %n vidéos de cette playlist ?</numerusform>
        </translation>
    </message>
    <message>
        <source>The list has more than %1 videos; the first %1 are taken.</source>
        <translation>La liste compte plus de %1 vidéos ; les %1 premières sont retenues.</translation>
    </message>
</context>
<context>
    <name>mw::TDownloadingPage</name>
    <message>
        <source>Name</source>
        <translation>Nom</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>État</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Taille</translation>
    </message>
    <message>
        <source>Speed</source>
        <translation>Vitesse</translation>
    </message>
    <message>
        <source>Progress</source>
        <translation>Progression</translation>
    </message>
    <message>
        <source>URL</source>
        <translation>Lien</translation>
    </message>
    <message>
        <source>Current file:</source>
        <translation>Fichier en cours :</translation>
    </message>
    <message>
        <source>Status:</source>
        <translation>État :</translation>
    </message>
    <message>
        <source>Speed:</source>
        <translation>Vitesse :</translation>
    </message>
    <message>
        <source>Elapsed time:</source>
        <translation>Temps écoulé :</translation>
    </message>
    <message>
        <source>Time left:</source>
        <translation>Temps restant :</translation>
    </message>
    <message>
        <source>Quality:</source>
        <translation>Qualité :</translation>
    </message>
    <message>
        <source>Progress:</source>
        <translation>Progression :</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>Downloads</source>
        <translation>Téléchargements</translation>
    </message>
    <message>
        <source>Stop recording</source>
        <translation>Arrêter l’enregistrement</translation>
    </message>
</context>
<context>
    <name>mw::TFilePage</name>
    <message>
        <source>All Supported Formats</source>
        <translation>Tous les formats pris en charge</translation>
    </message>
    <message>
        <source>All Video Formats (all types)</source>
        <translation>Tous les formats vidéo (tous types)</translation>
    </message>
    <message>
        <source>All Audio Formats (all types)</source>
        <translation>Tous les formats audio (tous types)</translation>
    </message>
    <message>
        <source>All Files</source>
        <translation>Tous les fichiers</translation>
    </message>
    <message>
        <source>&amp;Add File(s)...</source>
        <translation>Ajouter des &amp;fichiers...</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>Supp&amp;rimer</translation>
    </message>
    <message>
        <source>&amp;Clear</source>
        <translation>&amp;Vider</translation>
    </message>
    <message>
        <source>&amp;Move Up</source>
        <translation>&amp;Monter</translation>
    </message>
    <message>
        <source>M&amp;ove Down</source>
        <translation>&amp;Descendre</translation>
    </message>
    <message>
        <source>&amp;Play</source>
        <translation>&amp;Lire</translation>
    </message>
    <message>
        <source>C&amp;rop &amp;&amp; Trim</source>
        <translation>&amp;Recadrer &amp;&amp; couper</translation>
    </message>
    <message>
        <source>Not a media file</source>
        <translation>Ce n&apos;est pas un fichier multimédia</translation>
    </message>
    <message>
        <source>No player for this type of file is installed.</source>
        <translation>Aucun lecteur n&apos;est installé pour ce type de fichier.</translation>
    </message>
    <message>
        <source>Files</source>
        <translation>Fichiers</translation>
    </message>
</context>
<context>
    <name>mw::TFormAbout</name>
    <message>
        <source>About %1</source>
        <translation>À propos de %1</translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation>Version %1</translation>
    </message>
    <message>
        <source>Web site:</source>
        <translation>Site web :</translation>
    </message>
    <message>
        <source>Support:</source>
        <translation>Assistance :</translation>
    </message>
    <message>
        <source>Update download engine</source>
        <translation>Mettre à jour le moteur de téléchargement</translation>
    </message>
    <message>
        <source>Click &quot;Updates...&quot; to look for a newer version.
The download page opens in your web browser.</source>
        <translation>Cliquez sur « Mises à jour... » pour chercher une version plus récente.
La page de téléchargement s&apos;ouvre dans votre navigateur.</translation>
    </message>
    <message>
        <source>&amp;Updates...</source>
        <translation>&amp;Mises à jour...</translation>
    </message>
    <message>
        <source>Product information</source>
        <translation>Informations sur le produit</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>Updating...</source>
        <translation>Mise à jour...</translation>
    </message>
    <message>
        <source>&amp;Language:</source>
        <translation>&amp;Langue :</translation>
    </message>
    <message>
        <source>System default</source>
        <translation>Celle du système</translation>
    </message>
    <message>
        <source>The language changes at the next start.</source>
        <translation>La langue change au prochain démarrage.</translation>
    </message>
    <message>
        <source>Update now</source>
        <translation>Mettre à jour maintenant</translation>
    </message>
    <message>
        <source>Roll back</source>
        <translation>Revenir en arrière</translation>
    </message>
    <message>
        <source>Keep the download engine up to date</source>
        <translation>Maintenir le moteur de téléchargement à jour</translation>
    </message>
    <message>
        <source>Channel:</source>
        <translation>Canal :</translation>
    </message>
    <message>
        <source>%1 %2, %3, channel %4
deno %5</source>
        <translation>%1 %2, %3, canal %4
deno %5</translation>
    </message>
    <message>
        <source>The program&apos;s own engine is not installed.</source>
        <translation>Le moteur de téléchargement propre au programme n&apos;est pas installé.</translation>
    </message>
    <message>
        <source>Last check: never</source>
        <translation>Dernière vérification : jamais</translation>
    </message>
    <message>
        <source>Last check: today</source>
        <translation>Dernière vérification : aujourd&apos;hui</translation>
    </message>
    <message>
        <source>Last check: 1 day ago</source>
        <translation>Dernière vérification : il y a 1 jour</translation>
    </message>
    <message numerus="yes">
        <source>Last check: %n days ago</source>
        <translation>
            <numerusform>Dernière vérification : il y a %n jour</numerusform>
            <numerusform>Dernière vérification : il y a %n jours</numerusform>
        </translation>
    </message>
    <message>
        <source>An update of the download engine is running.</source>
        <translation>Une mise à jour du moteur de téléchargement est en cours.</translation>
    </message>
    <message>
        <source>Rolling back...</source>
        <translation>Retour en arrière...</translation>
    </message>
</context>
<context>
    <name>mw::TFormFailedAddFile</name>
    <message>
        <source>Failed to Add Files</source>
        <translation>Échec de l&apos;ajout de fichiers</translation>
    </message>
    <message>
        <source>Failed to add the following files. The converter might not support the file type or might not support the codec that was used to compress the file. Click &quot;More Information&quot; to view a list of supported file types and releavant codecs.</source>
        <translation>Les fichiers suivants n&apos;ont pas pu être ajoutés. Le convertisseur ne prend peut-être pas en charge ce type de fichier ou le codec qui a servi à le compresser. Cliquez sur « Plus d&apos;informations » pour voir la liste des types de fichiers et des codecs pris en charge.</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Fichier</translation>
    </message>
    <message>
        <source>More Information...</source>
        <translation>Plus d&apos;informations...</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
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
        <translation>&amp;Supprimer le journal</translation>
    </message>
    <message>
        <source>&amp;Save Log...</source>
        <translation>&amp;Enregistrer le journal...</translation>
    </message>
    <message>
        <source>Log</source>
        <translation>Journal</translation>
    </message>
</context>
<context>
    <name>mw::TFormMain</name>
    <message>
        <source>Minimise</source>
        <translation>Réduire</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Quitter</translation>
    </message>
    <message>
        <source>Help Content</source>
        <translation>Sommaire de l&apos;aide</translation>
    </message>
    <message>
        <source>How Tos &amp;&amp; Tutorial Videos...</source>
        <translation>Guides &amp;&amp; vidéos...</translation>
    </message>
    <message>
        <source>Home Page...</source>
        <translation>Page d&apos;accueil...</translation>
    </message>
    <message>
        <source>More Free Tools...</source>
        <translation>Autres outils gratuits...</translation>
    </message>
    <message>
        <source>Check for Updates...</source>
        <translation>Rechercher des mises à jour...</translation>
    </message>
    <message>
        <source>Contact Technical Support...</source>
        <translation>Contacter l&apos;assistance technique...</translation>
    </message>
    <message>
        <source>About</source>
        <translation>À propos</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Oui</translation>
    </message>
    <message>
        <source>Not now</source>
        <translation>Pas maintenant</translation>
    </message>
</context>
<context>
    <name>mw::TFormShutdown</name>
    <message>
        <source>Shutdown</source>
        <translation>Arrêt</translation>
    </message>
    <message>
        <source>Warning!</source>
        <translation>Attention !</translation>
    </message>
    <message>
        <source>If you don&apos;t press cancel now, 
%1
will shut down the computer.</source>
        <translation>Si vous n&apos;annulez pas maintenant,
%1
éteindra l&apos;ordinateur.</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>A&amp;nnuler</translation>
    </message>
</context>
<context>
    <name>mw::TFormYouTubeHQ</name>
    <message>
        <source>Prefer YouTube high quality</source>
        <translation>Préférer la haute qualité YouTube</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>Format</source>
        <translation>Format</translation>
    </message>
    <message>
        <source>Video</source>
        <translation>Vidéo</translation>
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
        <translation>A&amp;nnuler</translation>
    </message>
</context>
<context>
    <name>mw::TLinkPage</name>
    <message>
        <source>&amp;Paste</source>
        <translation>&amp;Coller</translation>
    </message>
    <message>
        <source>&amp;Remove</source>
        <translation>&amp;Retirer</translation>
    </message>
    <message>
        <source>E&amp;mpty</source>
        <translation>&amp;Vider</translation>
    </message>
    <message>
        <source>&amp;Output directory:</source>
        <translation>D&amp;ossier de sortie :</translation>
    </message>
    <message>
        <source>&amp;Select...</source>
        <translation>Parco&amp;urir...</translation>
    </message>
    <message>
        <source>Prefer YouTube high &amp;quality</source>
        <translation>Haute &amp;qualité YouTube</translation>
    </message>
    <message>
        <source>Co&amp;nfig...</source>
        <translation>Ré&amp;glages...</translation>
    </message>
    <message>
        <source>Automatic</source>
        <translation>Automatique</translation>
    </message>
    <message>
        <source>Built-in</source>
        <translation>Intégré</translation>
    </message>
    <message>
        <source>Automatic: yt-dlp when it is installed, else the built-in downloader.
yt-dlp also takes links of other sites.</source>
        <translation>Automatique : yt-dlp s&apos;il est installé, sinon le téléchargeur intégré.
yt-dlp accepte aussi les liens d&apos;autres sites.</translation>
    </message>
    <message>
        <source>Download &amp;with:</source>
        <translation>Télécharger av&amp;ec :</translation>
    </message>
    <message>
        <source>Links</source>
        <translation>Liens</translation>
    </message>
    <message>
        <source>yt-dlp only: the built-in downloader takes one link at a time</source>
        <translation>yt-dlp uniquement : le téléchargeur intégré prend un lien à la fois</translation>
    </message>
    <message>
        <source>Downlo&amp;ad</source>
        <translation>Téléc&amp;harger</translation>
    </message>
    <message>
        <source>links at once</source>
        <translation>liens à la fois</translation>
    </message>
</context>
<context>
    <name>mw::TModePage</name>
    <message>
        <source>&amp;Download video from YouTube</source>
        <translation>&amp;Télécharger une vidéo de YouTube</translation>
    </message>
    <message>
        <source>&amp;Convert audio/video (previously downloaded) from file</source>
        <translation>&amp;Convertir l&apos;audio ou la vidéo d&apos;un fichier</translation>
    </message>
</context>
<context>
    <name>mw::TOutputPageView</name>
    <message>
        <source>&amp;Output directory:</source>
        <translation>D&amp;ossier de sortie :</translation>
    </message>
    <message>
        <source>&amp;Select...</source>
        <translation>Parco&amp;urir...</translation>
    </message>
    <message>
        <source>Convert to:</source>
        <translation>Convertir en :</translation>
    </message>
    <message>
        <source>Preset:</source>
        <translation>Préréglage :</translation>
    </message>
    <message>
        <source>Presets</source>
        <translation>Préréglages</translation>
    </message>
    <message>
        <source>Even out loudness (EBU R128)</source>
        <translation>Égaliser le volume sonore (EBU R128)</translation>
    </message>
    <message>
        <source>Loudness target</source>
        <translation>Volume sonore cible</translation>
    </message>
    <message>
        <source>−16 LUFS (web, music)</source>
        <translation>−16 LUFS (web, musique)</translation>
    </message>
    <message>
        <source>−23 LUFS (broadcast)</source>
        <translation>−23 LUFS (diffusion)</translation>
    </message>
    <message>
        <source>Video</source>
        <translation>Vidéo</translation>
    </message>
    <message>
        <source>Device</source>
        <translation>Appareil</translation>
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
        <translation>Fermer l&apos;aperçu (Échap)</translation>
    </message>
</context>
<context>
    <name>mw::TSummaryPage</name>
    <message>
        <source>%s has finished the conversion.</source>
        <translation>%s a terminé la conversion.</translation>
    </message>
    <message>
        <source>%s has finished the downloading.</source>
        <translation>%s a terminé le téléchargement.</translation>
    </message>
    <message>
        <source>Summary</source>
        <translation>Résumé</translation>
    </message>
    <message>
        <source>Total files:</source>
        <translation>Fichiers au total :</translation>
    </message>
    <message>
        <source>Successed:</source>
        <translation>Réussis :</translation>
    </message>
    <message>
        <source>Failed:</source>
        <translation>Échoués :</translation>
    </message>
    <message>
        <source>To convert other files, click &quot;Finish&quot;. Click &quot;Exit&quot; to quit %s.</source>
        <translation>Pour convertir d&apos;autres fichiers, cliquez sur « Terminer ». Cliquez sur « Quitter » pour fermer %s.</translation>
    </message>
    <message>
        <source>Open folder</source>
        <translation>Ouvrir le dossier</translation>
    </message>
    <message>
        <source>&amp;Convert the downloaded file(s) now! </source>
        <translation>&amp;Convertir maintenant les fichiers téléchargés ! </translation>
    </message>
</context>
</TS>
