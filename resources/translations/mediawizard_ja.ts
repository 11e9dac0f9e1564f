<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja">
<context>
    <name>TEngineManager</name>
    <message>
        <source>Fetching %1</source>
        <translation>%1 を取得中</translation>
    </message>
    <message>
        <source>Verifying the signature</source>
        <translation>署名を検証中</translation>
    </message>
    <message>
        <source>Checking %1</source>
        <translation>%1 を確認中</translation>
    </message>
    <message>
        <source>Installing</source>
        <translation>インストール中</translation>
    </message>
    <message>
        <source>Installed %1 %2 and deno %3.</source>
        <translation>%1 %2 と deno %3 をインストールしました。</translation>
    </message>
    <message>
        <source>Up to date: %1 %2 and deno %3.</source>
        <translation>最新です: %1 %2 と deno %3。</translation>
    </message>
    <message>
        <source>Rolled back to %1 %2 and deno %3.</source>
        <translation>%1 %2 と deno %3 に戻しました。</translation>
    </message>
    <message>
        <source>No download engine of the program&apos;s own is installed.</source>
        <translation>このプログラム専用のダウンロードエンジンはインストールされていません。</translation>
    </message>
    <message>
        <source>No earlier download engine is kept to roll back to.</source>
        <translation>戻せる以前のダウンロードエンジンは保存されていません。</translation>
    </message>
</context>
<context>
    <name>TFormMain</name>
    <message>
        <source>&amp;Help</source>
        <translation>ヘルプ(&amp;H)</translation>
    </message>
    <message>
        <source>&amp;Log</source>
        <translation>ログ(&amp;L)</translation>
    </message>
    <message>
        <source>&amp;Back</source>
        <translation>戻る(&amp;B)</translation>
    </message>
    <message>
        <source>&amp;Next</source>
        <translation>次へ(&amp;N)</translation>
    </message>
    <message>
        <source>&amp;Convert</source>
        <translation>変換(&amp;C)</translation>
    </message>
    <message>
        <source>&amp;Join Now</source>
        <translation>今すぐ結合(&amp;J)</translation>
    </message>
    <message>
        <source>&amp;Finish</source>
        <translation>完了(&amp;F)</translation>
    </message>
    <message>
        <source>&amp;Download</source>
        <translation>ダウンロード(&amp;D)</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>終了(&amp;X)</translation>
    </message>
    <message>
        <source>Canc&amp;el</source>
        <translation>キャンセル(&amp;E)</translation>
    </message>
</context>
<context>
    <name>TPageController</name>
    <message>
        <source>Do you really want to cancel the downloading?</source>
        <translation>ダウンロードを中止しますか？</translation>
    </message>
    <message>
        <source>Welcome to %s! What do you want to do?</source>
        <translation>%s へようこそ！何をしますか？</translation>
    </message>
    <message>
        <source>Select the file(s) you want to convert. Use &quot;Move Up&quot; and &quot;Move Down&quot; to change the order.</source>
        <translation>変換するファイルを選んでください。順番は「上へ」「下へ」で変えられます。</translation>
    </message>
    <message>
        <source>Select an output mode and specify a path for the output files.</source>
        <translation>出力形式と出力ファイルのフォルダーを選んでください。</translation>
    </message>
    <message>
        <source>Conversion information.</source>
        <translation>変換の進行状況。</translation>
    </message>
    <message>
        <source>The conversion is finished.</source>
        <translation>変換が完了しました。</translation>
    </message>
    <message>
        <source>Copy a YouTube link from your browser address bar and Paste here</source>
        <translation>ブラウザーのアドレスバーから YouTube のリンクをコピーしてここに貼り付けてください</translation>
    </message>
    <message>
        <source>Downloading information.</source>
        <translation>ダウンロードの進行状況。</translation>
    </message>
    <message>
        <source>The downloading is finished.</source>
        <translation>ダウンロードが完了しました。</translation>
    </message>
    <message>
        <source>Are you sure to cancel and go back?</source>
        <translation>キャンセルして戻りますか？</translation>
    </message>
    <message>
        <source>Are you sure to cancel?</source>
        <translation>キャンセルしますか？</translation>
    </message>
    <message>
        <source>Please add the video files you want to convert</source>
        <translation>変換する動画ファイルを追加してください</translation>
    </message>
    <message>
        <source>Are you sure to quit now?</source>
        <translation>今すぐ終了しますか？</translation>
    </message>
    <message>
        <source>Fail to create directory! Please check if output folder have the right format!</source>
        <translation>フォルダーを作成できません！出力フォルダーが正しく指定されているか確認してください。</translation>
    </message>
    <message>
        <source>Do you really want to cancel the conversion?</source>
        <translation>変換を中止しますか？</translation>
    </message>
    <message>
        <source>Waiting...</source>
        <translation>待機中...</translation>
    </message>
    <message>
        <source>Converting...</source>
        <translation>変換中...</translation>
    </message>
    <message>
        <source>Finish.</source>
        <translation>完了。</translation>
    </message>
    <message>
        <source>Failed.</source>
        <translation>失敗。</translation>
    </message>
    <message>
        <source>Output file:</source>
        <translation>出力ファイル：</translation>
    </message>
    <message>
        <source>Current file:</source>
        <translation>現在のファイル：</translation>
    </message>
    <message>
        <source>Paused.</source>
        <translation>一時停止中。</translation>
    </message>
    <message>
        <source>Downloads from today&apos;s sites need the current download engine (yt-dlp and deno, about 90 MB). Get it now?</source>
        <translation>現在のサイトからダウンロードするには最新のダウンロードエンジン（yt-dlp と deno、約 90 MB）が必要です。今すぐ取得しますか？</translation>
    </message>
    <message>
        <source>Download engine (yt-dlp and deno)</source>
        <translation>ダウンロードエンジン（yt-dlp と deno）</translation>
    </message>
    <message>
        <source>Getting the download engine...</source>
        <translation>ダウンロードエンジンを取得しています...</translation>
    </message>
</context>
<context>
    <name>TRunJournal</name>
    <message>
        <source>The last conversion was interrupted: %1 of %2 files are done. Convert the remaining %3?</source>
        <translation>前回の変換は中断されました。%2 個のファイルのうち %1 個が完了しています。残りの %3 個を変換しますか？</translation>
    </message>
    <message>
        <source>The last download was interrupted: %1 of %2 links are done. Download the remaining %3?</source>
        <translation>前回のダウンロードは中断されました。%2 個のリンクのうち %1 個が完了しています。残りの %3 個をダウンロードしますか？</translation>
    </message>
</context>
<context>
    <name>TSourceList</name>
    <message>
        <source>Duration: %1</source>
        <translation>再生時間: %1</translation>
    </message>
    <message>
        <source>Bit rate: %1</source>
        <translation>ビットレート: %1</translation>
    </message>
    <message>
        <source>Audio Bit rate: %1</source>
        <translation>音声ビットレート: %1</translation>
    </message>
    <message>
        <source>Dimension: %1 x %2</source>
        <translation>サイズ: %1 × %2</translation>
    </message>
    <message>
        <source>Audio Encoder: %1</source>
        <translation>音声エンコーダー: %1</translation>
    </message>
    <message>
        <source>Duration is not preseted</source>
        <translation>不明</translation>
    </message>
    <message>
        <source>Bit rate is not preseted</source>
        <translation>不明</translation>
    </message>
</context>
<context>
    <name>mw::TConvertingPage</name>
    <message>
        <source>Name</source>
        <translation>名前</translation>
    </message>
    <message>
        <source>Duration</source>
        <translation>長さ</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>状態</translation>
    </message>
    <message>
        <source>Progress</source>
        <translation>進行</translation>
    </message>
    <message>
        <source>Path</source>
        <translation>パス</translation>
    </message>
    <message>
        <source>Current file:</source>
        <translation>現在のファイル：</translation>
    </message>
    <message>
        <source>Estimated overall time:</source>
        <translation>予想時間：</translation>
    </message>
    <message>
        <source>Elapsed time:</source>
        <translation>経過時間：</translation>
    </message>
    <message>
        <source>Time left:</source>
        <translation>残り時間：</translation>
    </message>
    <message>
        <source>Overall Progress:</source>
        <translation>全体の進行：</translation>
    </message>
    <message>
        <source>Post-Progress Options</source>
        <translation>完了後</translation>
    </message>
    <message>
        <source>&amp;Play a sound when conversion is finished</source>
        <translation>変換が終わったら音を鳴らす(&amp;P)</translation>
    </message>
    <message>
        <source>&amp;Shut down the computer after all tasks are finished</source>
        <translation>すべての作業が終わったらコンピューターをシャットダウン(&amp;S)</translation>
    </message>
    <message>
        <source>P&amp;review</source>
        <translation>プレビュー(&amp;R)</translation>
    </message>
    <message>
        <source>Show the pictures being converted in a small window</source>
        <translation>変換中の画像を小さなウィンドウに表示</translation>
    </message>
    <message>
        <source>Auto: as many as convert the files fastest on this computer</source>
        <translation>自動：このコンピューターで最も速く変換できる数</translation>
    </message>
    <message>
        <source>Auto</source>
        <translation>自動</translation>
    </message>
    <message>
        <source>Con&amp;vert</source>
        <translation>同時に変換(&amp;V)</translation>
    </message>
    <message>
        <source>files at once</source>
        <translation>ファイル</translation>
    </message>
    <message>
        <source>Width x Height</source>
        <translation>幅 x 高さ</translation>
    </message>
    <message>
        <source>Aspect Ratio</source>
        <translation>縦横比</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>一時停止</translation>
    </message>
    <message>
        <source>Hold the conversion; the times leave the pause out</source>
        <translation>変換を一時停止します。時間の表示には一時停止中の時間を含みません</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>再開</translation>
    </message>
    <message>
        <source>Files</source>
        <translation>ファイル</translation>
    </message>
</context>
<context>
    <name>mw::TDownloadChoices</name>
    <message>
        <source>None</source>
        <translation>なし</translation>
    </message>
    <message>
        <source>Audio onl&amp;y</source>
        <translation>音声のみ(&amp;Y)</translation>
    </message>
    <message>
        <source>Audio format</source>
        <translation>音声形式</translation>
    </message>
    <message>
        <source>Original</source>
        <translation>オリジナル</translation>
    </message>
    <message>
        <source>When a site asks to confirm that you are not a bot, the download engine
uses the cookies of this browser (sign in to the site there first).</source>
        <translation>サイトがボットでないことの確認を求めたとき、ダウンロードエンジンは
このブラウザーの Cookie を使います（先にそのブラウザーでサイトにログインしてください）。</translation>
    </message>
    <message>
        <source>Wait for premieres and streams that have not begun</source>
        <translation>まだ始まっていないプレミア公開やライブ配信を待つ</translation>
    </message>
    <message>
        <source>Otherwise such a link is skipped, with the time it starts.</source>
        <translation>待たない場合、そのリンクは開始時刻を表示してスキップされます。</translation>
    </message>
    <message>
        <source>Audio language:</source>
        <translation>音声の言語：</translation>
    </message>
    <message>
        <source>Coo&amp;kies from:</source>
        <translation>Cookie の取得元(&amp;K)：</translation>
    </message>
    <message>
        <source>Record live streams</source>
        <translation>ライブ配信を録画する</translation>
    </message>
    <message>
        <source>A live stream is recorded until you stop it (at most 12 hours).
Otherwise such a link is skipped.</source>
        <translation>ライブ配信は停止するまで録画されます（最長 12 時間）。
それ以外の場合、そのようなリンクはスキップされます。</translation>
    </message>
</context>
<context>
    <name>mw::TDownloadPagesView</name>
    <message>
        <source>&amp;Paste</source>
        <translation>貼り付け(&amp;P)</translation>
    </message>
    <message>
        <source>&amp;Remove</source>
        <translation>削除(&amp;R)</translation>
    </message>
    <message>
        <source>&amp;Empty</source>
        <translation>すべて消去(&amp;E)</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>再開</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>一時停止</translation>
    </message>
    <message>
        <source>This video is part of a playlist. Download the whole playlist, or only this video?</source>
        <translation>この動画は再生リストに含まれています。再生リスト全体をダウンロードしますか、それともこの動画だけにしますか？</translation>
    </message>
    <message>
        <source>The whole playlist</source>
        <translation>再生リスト全体</translation>
    </message>
    <message>
        <source>Only this video</source>
        <translation>この動画のみ</translation>
    </message>
    <message>
        <source>Add the video of this playlist?</source>
        <translation>この再生リストの動画を追加しますか？</translation>
    </message>
    <message numerus="yes">
        <source>Add the %n videos of this playlist?</source>
        <translation>
            <numerusform>この再生リストの %n 本の動画を追加しますか？</numerusform>
        </translation>
    </message>
    <message>
        <source>The list has more than %1 videos; the first %1 are taken.</source>
        <translation>リストには %1 本を超える動画があります。最初の %1 本を取り込みます。</translation>
    </message>
</context>
<context>
    <name>mw::TDownloadingPage</name>
    <message>
        <source>Name</source>
        <translation>名前</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>状態</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>サイズ</translation>
    </message>
    <message>
        <source>Speed</source>
        <translation>速度</translation>
    </message>
    <message>
        <source>Progress</source>
        <translation>進行</translation>
    </message>
    <message>
        <source>URL</source>
        <translation>URL</translation>
    </message>
    <message>
        <source>Current file:</source>
        <translation>現在のファイル：</translation>
    </message>
    <message>
        <source>Status:</source>
        <translation>状態：</translation>
    </message>
    <message>
        <source>Speed:</source>
        <translation>速度：</translation>
    </message>
    <message>
        <source>Elapsed time:</source>
        <translation>経過時間：</translation>
    </message>
    <message>
        <source>Time left:</source>
        <translation>残り時間：</translation>
    </message>
    <message>
        <source>Quality:</source>
        <translation>画質：</translation>
    </message>
    <message>
        <source>Progress:</source>
        <translation>進行：</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>一時停止</translation>
    </message>
    <message>
        <source>Downloads</source>
        <translation>ダウンロード</translation>
    </message>
    <message>
        <source>Stop recording</source>
        <translation>録画を停止</translation>
    </message>
</context>
<context>
    <name>mw::TFilePage</name>
    <message>
        <source>All Supported Formats</source>
        <translation>対応するすべての形式</translation>
    </message>
    <message>
        <source>All Video Formats (all types)</source>
        <translation>すべての動画形式（すべての種類）</translation>
    </message>
    <message>
        <source>All Audio Formats (all types)</source>
        <translation>すべての音声形式（すべての種類）</translation>
    </message>
    <message>
        <source>All Files</source>
        <translation>すべてのファイル</translation>
    </message>
    <message>
        <source>&amp;Add File(s)...</source>
        <translation>ファイルを追加(&amp;A)...</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>削除(&amp;D)</translation>
    </message>
    <message>
        <source>&amp;Clear</source>
        <translation>すべて消去(&amp;C)</translation>
    </message>
    <message>
        <source>&amp;Move Up</source>
        <translation>上へ(&amp;M)</translation>
    </message>
    <message>
        <source>M&amp;ove Down</source>
        <translation>下へ(&amp;O)</translation>
    </message>
    <message>
        <source>&amp;Play</source>
        <translation>再生(&amp;P)</translation>
    </message>
    <message>
        <source>C&amp;rop &amp;&amp; Trim</source>
        <translation>切り抜きとトリミング(&amp;R)</translation>
    </message>
    <message>
        <source>Not a media file</source>
        <translation>メディアファイルではありません</translation>
    </message>
    <message>
        <source>No player for this type of file is installed.</source>
        <translation>この種類のファイルを再生するプレーヤーがインストールされていません。</translation>
    </message>
    <message>
        <source>Files</source>
        <translation>ファイル</translation>
    </message>
</context>
<context>
    <name>mw::TFormAbout</name>
    <message>
        <source>About %1</source>
        <translation>%1 について</translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation>バージョン %1</translation>
    </message>
    <message>
        <source>Web site:</source>
        <translation>Web サイト：</translation>
    </message>
    <message>
        <source>Support:</source>
        <translation>サポート：</translation>
    </message>
    <message>
        <source>Update download engine</source>
        <translation>ダウンロードエンジンを更新</translation>
    </message>
    <message>
        <source>Click &quot;Updates...&quot; to look for a newer version.
The download page opens in your web browser.</source>
        <translation>「更新...」をクリックすると新しいバージョンを探します。
ダウンロードページがブラウザーで開きます。</translation>
    </message>
    <message>
        <source>&amp;Updates...</source>
        <translation>更新(&amp;U)...</translation>
    </message>
    <message>
        <source>Product information</source>
        <translation>製品情報</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>OK(&amp;O)</translation>
    </message>
    <message>
        <source>Updating...</source>
        <translation>更新中...</translation>
    </message>
    <message>
        <source>&amp;Language:</source>
        <translation>言語(&amp;L)：</translation>
    </message>
    <message>
        <source>System default</source>
        <translation>システムの設定</translation>
    </message>
    <message>
        <source>The language changes at the next start.</source>
        <translation>言語は次回の起動時に変わります。</translation>
    </message>
    <message>
        <source>Update now</source>
        <translation>今すぐ更新</translation>
    </message>
    <message>
        <source>Roll back</source>
        <translation>元に戻す</translation>
    </message>
    <message>
        <source>Keep the download engine up to date</source>
        <translation>ダウンロードエンジンを最新の状態に保つ</translation>
    </message>
    <message>
        <source>Channel:</source>
        <translation>チャネル：</translation>
    </message>
    <message>
        <source>%1 %2, %3, channel %4
deno %5</source>
        <translation>%1 %2、%3、チャネル %4
deno %5</translation>
    </message>
    <message>
        <source>The program&apos;s own engine is not installed.</source>
        <translation>プログラム専用のダウンロードエンジンはインストールされていません。</translation>
    </message>
    <message>
        <source>Last check: never</source>
        <translation>前回の確認：なし</translation>
    </message>
    <message>
        <source>Last check: today</source>
        <translation>前回の確認：今日</translation>
    </message>
    <message>
        <source>Last check: 1 day ago</source>
        <translation>前回の確認：1 日前</translation>
    </message>
    <message numerus="yes">
        <source>Last check: %n days ago</source>
        <translation>
            <numerusform>前回の確認：%n 日前</numerusform>
        </translation>
    </message>
    <message>
        <source>An update of the download engine is running.</source>
        <translation>ダウンロードエンジンを更新中です。</translation>
    </message>
    <message>
        <source>Rolling back...</source>
        <translation>元に戻しています...</translation>
    </message>
</context>
<context>
    <name>mw::TFormFailedAddFile</name>
    <message>
        <source>Failed to Add Files</source>
        <translation>ファイルを追加できませんでした</translation>
    </message>
    <message>
        <source>Failed to add the following files. The converter might not support the file type or might not support the codec that was used to compress the file. Click &quot;More Information&quot; to view a list of supported file types and releavant codecs.</source>
        <translation>次のファイルを追加できませんでした。このファイル形式、またはファイルの圧縮に使われたコーデックに対応していない可能性があります。「詳細情報」をクリックすると、対応するファイル形式とコーデックの一覧を表示します。</translation>
    </message>
    <message>
        <source>File</source>
        <translation>ファイル</translation>
    </message>
    <message>
        <source>More Information...</source>
        <translation>詳細情報...</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>閉じる</translation>
    </message>
</context>
<context>
    <name>mw::TFormLog</name>
    <message>
        <source>&amp;OK</source>
        <translation>OK(&amp;O)</translation>
    </message>
    <message>
        <source>&amp;Delete Log</source>
        <translation>ログを削除(&amp;D)</translation>
    </message>
    <message>
        <source>&amp;Save Log...</source>
        <translation>ログを保存(&amp;S)...</translation>
    </message>
    <message>
        <source>Log</source>
        <translation>ログ</translation>
    </message>
</context>
<context>
    <name>mw::TFormMain</name>
    <message>
        <source>Minimise</source>
        <translation>最小化</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>閉じる</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>終了</translation>
    </message>
    <message>
        <source>Help Content</source>
        <translation>ヘルプの目次</translation>
    </message>
    <message>
        <source>How Tos &amp;&amp; Tutorial Videos...</source>
        <translation>使い方とチュートリアル動画...</translation>
    </message>
    <message>
        <source>Home Page...</source>
        <translation>ホームページ...</translation>
    </message>
    <message>
        <source>More Free Tools...</source>
        <translation>その他の無料ツール...</translation>
    </message>
    <message>
        <source>Check for Updates...</source>
        <translation>更新を確認...</translation>
    </message>
    <message>
        <source>Contact Technical Support...</source>
        <translation>テクニカルサポートに連絡...</translation>
    </message>
    <message>
        <source>About</source>
        <translation>バージョン情報</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>はい</translation>
    </message>
    <message>
        <source>Not now</source>
        <translation>後で</translation>
    </message>
</context>
<context>
    <name>mw::TFormShutdown</name>
    <message>
        <source>Shutdown</source>
        <translation>シャットダウン</translation>
    </message>
    <message>
        <source>Warning!</source>
        <translation>警告！</translation>
    </message>
    <message>
        <source>If you don&apos;t press cancel now, 
%1
will shut down the computer.</source>
        <translation>今キャンセルしないと、
%1
がコンピューターをシャットダウンします。</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>キャンセル(&amp;C)</translation>
    </message>
</context>
<context>
    <name>mw::TFormYouTubeHQ</name>
    <message>
        <source>Prefer YouTube high quality</source>
        <translation>YouTube の高画質を優先</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>種類</translation>
    </message>
    <message>
        <source>Format</source>
        <translation>形式</translation>
    </message>
    <message>
        <source>Video</source>
        <translation>動画</translation>
    </message>
    <message>
        <source>Audio</source>
        <translation>音声</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>OK(&amp;O)</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>キャンセル(&amp;C)</translation>
    </message>
</context>
<context>
    <name>mw::TLinkPage</name>
    <message>
        <source>&amp;Paste</source>
        <translation>貼り付け(&amp;P)</translation>
    </message>
    <message>
        <source>&amp;Remove</source>
        <translation>削除(&amp;R)</translation>
    </message>
    <message>
        <source>E&amp;mpty</source>
        <translation>すべて消去(&amp;M)</translation>
    </message>
    <message>
        <source>&amp;Output directory:</source>
        <translation>出力フォルダー(&amp;O)：</translation>
    </message>
    <message>
        <source>&amp;Select...</source>
        <translation>参照(&amp;S)...</translation>
    </message>
    <message>
        <source>Prefer YouTube high &amp;quality</source>
        <translation>YouTube 高画質(&amp;Q)</translation>
    </message>
    <message>
        <source>Co&amp;nfig...</source>
        <translation>設定(&amp;N)...</translation>
    </message>
    <message>
        <source>Automatic</source>
        <translation>自動</translation>
    </message>
    <message>
        <source>Built-in</source>
        <translation>内蔵</translation>
    </message>
    <message>
        <source>Automatic: yt-dlp when it is installed, else the built-in downloader.
yt-dlp also takes links of other sites.</source>
        <translation>自動：yt-dlp がインストールされていればそれを、なければ内蔵のダウンローダーを使います。
yt-dlp は他のサイトのリンクも扱えます。</translation>
    </message>
    <message>
        <source>Download &amp;with:</source>
        <translation>ダウンロード方法(&amp;W)：</translation>
    </message>
    <message>
        <source>Links</source>
        <translation>リンク</translation>
    </message>
    <message>
        <source>yt-dlp only: the built-in downloader takes one link at a time</source>
        <translation>yt-dlp のみ：内蔵のダウンローダーは一度に 1 つのリンクしか扱いません</translation>
    </message>
    <message>
        <source>Downlo&amp;ad</source>
        <translation>同時に(&amp;T)</translation>
    </message>
    <message>
        <source>links at once</source>
        <translation>件のリンクをダウンロード</translation>
    </message>
</context>
<context>
    <name>mw::TModePage</name>
    <message>
        <source>&amp;Download video from YouTube</source>
        <translation>YouTube から動画をダウンロード(&amp;D)</translation>
    </message>
    <message>
        <source>&amp;Convert audio/video (previously downloaded) from file</source>
        <translation>ファイルの音声/動画を変換(&amp;C)</translation>
    </message>
</context>
<context>
    <name>mw::TOutputPageView</name>
    <message>
        <source>&amp;Output directory:</source>
        <translation>出力フォルダー(&amp;O)：</translation>
    </message>
    <message>
        <source>&amp;Select...</source>
        <translation>参照(&amp;S)...</translation>
    </message>
    <message>
        <source>Convert to:</source>
        <translation>変換先：</translation>
    </message>
    <message>
        <source>Preset:</source>
        <translation>プリセット：</translation>
    </message>
    <message>
        <source>Presets</source>
        <translation>プリセット</translation>
    </message>
    <message>
        <source>Even out loudness (EBU R128)</source>
        <translation>ラウドネスを揃える (EBU R128)</translation>
    </message>
    <message>
        <source>Loudness target</source>
        <translation>目標ラウドネス</translation>
    </message>
    <message>
        <source>−16 LUFS (web, music)</source>
        <translation>−16 LUFS（Web、音楽）</translation>
    </message>
    <message>
        <source>−23 LUFS (broadcast)</source>
        <translation>−23 LUFS（放送）</translation>
    </message>
    <message>
        <source>Video</source>
        <translation>ビデオ</translation>
    </message>
    <message>
        <source>Device</source>
        <translation>デバイス</translation>
    </message>
    <message>
        <source>Audio</source>
        <translation>オーディオ</translation>
    </message>
</context>
<context>
    <name>mw::TPreviewWindow</name>
    <message>
        <source>Close the preview (Esc)</source>
        <translation>プレビューを閉じる (Esc)</translation>
    </message>
</context>
<context>
    <name>mw::TSummaryPage</name>
    <message>
        <source>%s has finished the conversion.</source>
        <translation>%s は変換を完了しました。</translation>
    </message>
    <message>
        <source>%s has finished the downloading.</source>
        <translation>%s はダウンロードを完了しました。</translation>
    </message>
    <message>
        <source>Summary</source>
        <translation>概要</translation>
    </message>
    <message>
        <source>Total files:</source>
        <translation>ファイル数：</translation>
    </message>
    <message>
        <source>Successed:</source>
        <translation>成功：</translation>
    </message>
    <message>
        <source>Failed:</source>
        <translation>失敗：</translation>
    </message>
    <message>
        <source>To convert other files, click &quot;Finish&quot;. Click &quot;Exit&quot; to quit %s.</source>
        <translation>他のファイルを変換するには「完了」を、%s を終了するには「終了」をクリックしてください。</translation>
    </message>
    <message>
        <source>Open folder</source>
        <translation>フォルダーを開く</translation>
    </message>
    <message>
        <source>&amp;Convert the downloaded file(s) now! </source>
        <translation>ダウンロードしたファイルを今すぐ変換！(&amp;C)</translation>
    </message>
</context>
</TS>
