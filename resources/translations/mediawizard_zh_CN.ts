<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>TEngineManager</name>
    <message>
        <source>Fetching %1</source>
        <translation>正在获取 %1</translation>
    </message>
    <message>
        <source>Verifying the signature</source>
        <translation>正在验证签名</translation>
    </message>
    <message>
        <source>Checking %1</source>
        <translation>正在检查 %1</translation>
    </message>
    <message>
        <source>Installing</source>
        <translation>正在安装</translation>
    </message>
    <message>
        <source>Installed %1 %2 and deno %3.</source>
        <translation>已安装 %1 %2 和 deno %3。</translation>
    </message>
    <message>
        <source>Up to date: %1 %2 and deno %3.</source>
        <translation>已是最新：%1 %2 和 deno %3。</translation>
    </message>
    <message>
        <source>Rolled back to %1 %2 and deno %3.</source>
        <translation>已回退到 %1 %2 和 deno %3。</translation>
    </message>
    <message>
        <source>No download engine of the program&apos;s own is installed.</source>
        <translation>未安装本程序自带的下载引擎。</translation>
    </message>
    <message>
        <source>No earlier download engine is kept to roll back to.</source>
        <translation>没有保留可回退的旧版下载引擎。</translation>
    </message>
</context>
<context>
    <name>TFormMain</name>
    <message>
        <source>&amp;Help</source>
        <translation>帮助(&amp;H)</translation>
    </message>
    <message>
        <source>&amp;Log</source>
        <translation>日志(&amp;L)</translation>
    </message>
    <message>
        <source>&amp;Back</source>
        <translation>上一步(&amp;B)</translation>
    </message>
    <message>
        <source>&amp;Next</source>
        <translation>下一步(&amp;N)</translation>
    </message>
    <message>
        <source>&amp;Convert</source>
        <translation>转换(&amp;C)</translation>
    </message>
    <message>
        <source>&amp;Join Now</source>
        <translation>立即合并(&amp;J)</translation>
    </message>
    <message>
        <source>&amp;Finish</source>
        <translation>完成(&amp;F)</translation>
    </message>
    <message>
        <source>&amp;Download</source>
        <translation>下载(&amp;D)</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>退出(&amp;X)</translation>
    </message>
    <message>
        <source>Canc&amp;el</source>
        <translation>取消(&amp;E)</translation>
    </message>
</context>
<context>
    <name>TPageController</name>
    <message>
        <source>Do you really want to cancel the downloading?</source>
        <translation>确定要取消下载吗？</translation>
    </message>
    <message>
        <source>Welcome to %s! What do you want to do?</source>
        <translation>欢迎使用 %s！您想做什么？</translation>
    </message>
    <message>
        <source>Select the file(s) you want to convert. Use &quot;Move Up&quot; and &quot;Move Down&quot; to change the order.</source>
        <translation>选择要转换的文件。用“上移”和“下移”调整顺序。</translation>
    </message>
    <message>
        <source>Select an output mode and specify a path for the output files.</source>
        <translation>选择输出格式，并指定输出文件的文件夹。</translation>
    </message>
    <message>
        <source>Conversion information.</source>
        <translation>转换进度。</translation>
    </message>
    <message>
        <source>The conversion is finished.</source>
        <translation>转换已完成。</translation>
    </message>
    <message>
        <source>Copy a YouTube link from your browser address bar and Paste here</source>
        <translation>从浏览器地址栏复制 YouTube 链接并粘贴到这里</translation>
    </message>
    <message>
        <source>Downloading information.</source>
        <translation>下载进度。</translation>
    </message>
    <message>
        <source>The downloading is finished.</source>
        <translation>下载已完成。</translation>
    </message>
    <message>
        <source>Are you sure to cancel and go back?</source>
        <translation>确定要取消并返回吗？</translation>
    </message>
    <message>
        <source>Are you sure to cancel?</source>
        <translation>确定要取消吗？</translation>
    </message>
    <message>
        <source>Please add the video files you want to convert</source>
        <translation>请添加要转换的视频文件</translation>
    </message>
    <message>
        <source>Are you sure to quit now?</source>
        <translation>确定要立即退出吗？</translation>
    </message>
    <message>
        <source>Fail to create directory! Please check if output folder have the right format!</source>
        <translation>无法创建文件夹！请检查输出文件夹是否填写正确。</translation>
    </message>
    <message>
        <source>Do you really want to cancel the conversion?</source>
        <translation>确定要取消转换吗？</translation>
    </message>
    <message>
        <source>Waiting...</source>
        <translation>等待中...</translation>
    </message>
    <message>
        <source>Converting...</source>
        <translation>正在转换...</translation>
    </message>
    <message>
        <source>Finish.</source>
        <translation>完成。</translation>
    </message>
    <message>
        <source>Failed.</source>
        <translation>失败。</translation>
    </message>
    <message>
        <source>Output file:</source>
        <translation>输出文件：</translation>
    </message>
    <message>
        <source>Current file:</source>
        <translation>当前文件：</translation>
    </message>
    <message>
        <source>Paused.</source>
        <translation>已暂停。</translation>
    </message>
    <message>
        <source>Downloads from today&apos;s sites need the current download engine (yt-dlp and deno, about 90 MB). Get it now?</source>
        <translation>从当今的网站下载需要最新的下载引擎（yt-dlp 和 deno，约 90 MB）。现在获取吗？</translation>
    </message>
    <message>
        <source>Download engine (yt-dlp and deno)</source>
        <translation>下载引擎（yt-dlp 和 deno）</translation>
    </message>
    <message>
        <source>Getting the download engine...</source>
        <translation>正在获取下载引擎...</translation>
    </message>
</context>
<context>
    <name>TRunJournal</name>
    <message>
        <source>The last conversion was interrupted: %1 of %2 files are done. Convert the remaining %3?</source>
        <translation>上次转换被中断：%2 个文件中已完成 %1 个。要转换剩余的 %3 个吗？</translation>
    </message>
    <message>
        <source>The last download was interrupted: %1 of %2 links are done. Download the remaining %3?</source>
        <translation>上次下载被中断：%2 个链接中已完成 %1 个。要下载剩余的 %3 个吗？</translation>
    </message>
</context>
<context>
    <name>TSourceList</name>
    <message>
        <source>Duration: %1</source>
        <translation>时长：%1</translation>
    </message>
    <message>
        <source>Bit rate: %1</source>
        <translation>比特率：%1</translation>
    </message>
    <message>
        <source>Audio Bit rate: %1</source>
        <translation>音频比特率：%1</translation>
    </message>
    <message>
        <source>Dimension: %1 x %2</source>
        <translation>尺寸：%1 × %2</translation>
    </message>
    <message>
        <source>Audio Encoder: %1</source>
        <translation>音频编码器：%1</translation>
    </message>
    <message>
        <source>Duration is not preseted</source>
        <translation>未知</translation>
    </message>
    <message>
        <source>Bit rate is not preseted</source>
        <translation>未知</translation>
    </message>
</context>
<context>
    <name>mw::TConvertingPage</name>
    <message>
        <source>Name</source>
        <translation>名称</translation>
    </message>
    <message>
        <source>Duration</source>
        <translation>时长</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>状态</translation>
    </message>
    <message>
        <source>Progress</source>
        <translation>进度</translation>
    </message>
    <message>
        <source>Path</source>
        <translation>路径</translation>
    </message>
    <message>
        <source>Current file:</source>
        <translation>当前文件：</translation>
    </message>
    <message>
        <source>Estimated overall time:</source>
        <translation>预计总时间：</translation>
    </message>
    <message>
        <source>Elapsed time:</source>
        <translation>已用时间：</translation>
    </message>
    <message>
        <source>Time left:</source>
        <translation>剩余时间：</translation>
    </message>
    <message>
        <source>Overall Progress:</source>
        <translation>总进度：</translation>
    </message>
    <message>
        <source>Post-Progress Options</source>
        <translation>完成后</translation>
    </message>
    <message>
        <source>&amp;Play a sound when conversion is finished</source>
        <translation>转换完成后播放提示音(&amp;P)</translation>
    </message>
    <message>
        <source>&amp;Shut down the computer after all tasks are finished</source>
        <translation>所有任务完成后关闭计算机(&amp;S)</translation>
    </message>
    <message>
        <source>P&amp;review</source>
        <translation>预览(&amp;R)</translation>
    </message>
    <message>
        <source>Show the pictures being converted in a small window</source>
        <translation>在小窗口中显示正在转换的画面</translation>
    </message>
    <message>
        <source>Auto: as many as convert the files fastest on this computer</source>
        <translation>自动：按本机转换最快的数量</translation>
    </message>
    <message>
        <source>Auto</source>
        <translation>自动</translation>
    </message>
    <message>
        <source>Con&amp;vert</source>
        <translation>同时转换(&amp;V)</translation>
    </message>
    <message>
        <source>files at once</source>
        <translation>个文件</translation>
    </message>
    <message>
        <source>Width x Height</source>
        <translation>宽 x 高</translation>
    </message>
    <message>
        <source>Aspect Ratio</source>
        <translation>宽高比</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>暂停</translation>
    </message>
    <message>
        <source>Hold the conversion; the times leave the pause out</source>
        <translation>暂停转换；计时不包括暂停的时间</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>继续</translation>
    </message>
    <message>
        <source>Files</source>
        <translation>文件</translation>
    </message>
</context>
<context>
    <name>mw::TDownloadChoices</name>
    <message>
        <source>None</source>
        <translation>无</translation>
    </message>
    <message>
        <source>Audio onl&amp;y</source>
        <translation>仅音频(&amp;Y)</translation>
    </message>
    <message>
        <source>Audio format</source>
        <translation>音频格式</translation>
    </message>
    <message>
        <source>Original</source>
        <translation>原始</translation>
    </message>
    <message>
        <source>When a site asks to confirm that you are not a bot, the download engine
uses the cookies of this browser (sign in to the site there first).</source>
        <translation>当网站要求确认您不是机器人时，下载引擎
会使用此浏览器的 Cookie（请先在该浏览器中登录网站）。</translation>
    </message>
    <message>
        <source>Wait for premieres and streams that have not begun</source>
        <translation>等待尚未开始的首映和直播</translation>
    </message>
    <message>
        <source>Otherwise such a link is skipped, with the time it starts.</source>
        <translation>否则将跳过此类链接，并注明其开始时间。</translation>
    </message>
    <message>
        <source>Audio language:</source>
        <translation>音频语言：</translation>
    </message>
    <message>
        <source>Coo&amp;kies from:</source>
        <translation>Cookie 来源(&amp;K)：</translation>
    </message>
    <message>
        <source>Record live streams</source>
        <translation>录制直播</translation>
    </message>
    <message>
        <source>A live stream is recorded until you stop it (at most 12 hours).
Otherwise such a link is skipped.</source>
        <translation>直播会一直录制，直到您停止录制（最长 12 小时）。
否则将跳过此类链接。</translation>
    </message>
</context>
<context>
    <name>mw::TDownloadPagesView</name>
    <message>
        <source>&amp;Paste</source>
        <translation>粘贴(&amp;P)</translation>
    </message>
    <message>
        <source>&amp;Remove</source>
        <translation>移除(&amp;R)</translation>
    </message>
    <message>
        <source>&amp;Empty</source>
        <translation>清空(&amp;E)</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>继续</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>暂停</translation>
    </message>
    <message>
        <source>This video is part of a playlist. Download the whole playlist, or only this video?</source>
        <translation>此视频属于一个播放列表。下载整个播放列表，还是只下载此视频？</translation>
    </message>
    <message>
        <source>The whole playlist</source>
        <translation>整个播放列表</translation>
    </message>
    <message>
        <source>Only this video</source>
        <translation>仅此视频</translation>
    </message>
    <message>
        <source>Add the video of this playlist?</source>
        <translation>添加此播放列表中的视频？</translation>
    </message>
    <message numerus="yes">
        <source>Add the %n videos of this playlist?</source>
        <translation>
            <numerusform>添加此播放列表中的 %n 个视频？</numerusform>
        </translation>
    </message>
    <message>
        <source>The list has more than %1 videos; the first %1 are taken.</source>
        <translation>列表中的视频超过 %1 个；只取前 %1 个。</translation>
    </message>
</context>
<context>
    <name>mw::TDownloadingPage</name>
    <message>
        <source>Name</source>
        <translation>名称</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>状态</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>大小</translation>
    </message>
    <message>
        <source>Speed</source>
        <translation>速度</translation>
    </message>
    <message>
        <source>Progress</source>
        <translation>进度</translation>
    </message>
    <message>
        <source>URL</source>
        <translation>链接</translation>
    </message>
    <message>
        <source>Current file:</source>
        <translation>当前文件：</translation>
    </message>
    <message>
        <source>Status:</source>
        <translation>状态：</translation>
    </message>
    <message>
        <source>Speed:</source>
        <translation>速度：</translation>
    </message>
    <message>
        <source>Elapsed time:</source>
        <translation>已用时间：</translation>
    </message>
    <message>
        <source>Time left:</source>
        <translation>剩余时间：</translation>
    </message>
    <message>
        <source>Quality:</source>
        <translation>质量：</translation>
    </message>
    <message>
        <source>Progress:</source>
        <translation>进度：</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>暂停</translation>
    </message>
    <message>
        <source>Downloads</source>
        <translation>下载</translation>
    </message>
    <message>
        <source>Stop recording</source>
        <translation>停止录制</translation>
    </message>
</context>
<context>
    <name>mw::TFilePage</name>
    <message>
        <source>All Supported Formats</source>
        <translation>所有支持的格式</translation>
    </message>
    <message>
        <source>All Video Formats (all types)</source>
        <translation>所有视频格式（所有类型）</translation>
    </message>
    <message>
        <source>All Audio Formats (all types)</source>
        <translation>所有音频格式（所有类型）</translation>
    </message>
    <message>
        <source>All Files</source>
        <translation>所有文件</translation>
    </message>
    <message>
        <source>&amp;Add File(s)...</source>
        <translation>添加文件(&amp;A)...</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>删除(&amp;D)</translation>
    </message>
    <message>
        <source>&amp;Clear</source>
        <translation>清空(&amp;C)</translation>
    </message>
    <message>
        <source>&amp;Move Up</source>
        <translation>上移(&amp;M)</translation>
    </message>
    <message>
        <source>M&amp;ove Down</source>
        <translation>下移(&amp;O)</translation>
    </message>
    <message>
        <source>&amp;Play</source>
        <translation>播放(&amp;P)</translation>
    </message>
    <message>
        <source>C&amp;rop &amp;&amp; Trim</source>
        <translation>裁剪和剪切(&amp;R)</translation>
    </message>
    <message>
        <source>Not a media file</source>
        <translation>不是媒体文件</translation>
    </message>
    <message>
        <source>No player for this type of file is installed.</source>
        <translation>没有安装可播放此类文件的播放器。</translation>
    </message>
    <message>
        <source>Files</source>
        <translation>文件</translation>
    </message>
</context>
<context>
    <name>mw::TFormAbout</name>
    <message>
        <source>About %1</source>
        <translation>关于 %1</translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation>版本 %1</translation>
    </message>
    <message>
        <source>Web site:</source>
        <translation>网站：</translation>
    </message>
    <message>
        <source>Support:</source>
        <translation>支持：</translation>
    </message>
    <message>
        <source>Update download engine</source>
        <translation>更新下载引擎</translation>
    </message>
    <message>
        <source>Click &quot;Updates...&quot; to look for a newer version.
The download page opens in your web browser.</source>
        <translation>点击“更新...”查找新版本。
下载页面将在浏览器中打开。</translation>
    </message>
    <message>
        <source>&amp;Updates...</source>
        <translation>更新(&amp;U)...</translation>
    </message>
    <message>
        <source>Product information</source>
        <translation>产品信息</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>确定(&amp;O)</translation>
    </message>
    <message>
        <source>Updating...</source>
        <translation>正在更新...</translation>
    </message>
    <message>
        <source>&amp;Language:</source>
        <translation>语言(&amp;L)：</translation>
    </message>
    <message>
        <source>System default</source>
        <translation>跟随系统</translation>
    </message>
    <message>
        <source>The language changes at the next start.</source>
        <translation>语言将在下次启动时更改。</translation>
    </message>
    <message>
        <source>Update now</source>
        <translation>立即更新</translation>
    </message>
    <message>
        <source>Roll back</source>
        <translation>回滚</translation>
    </message>
    <message>
        <source>Keep the download engine up to date</source>
        <translation>保持下载引擎为最新版本</translation>
    </message>
    <message>
        <source>Channel:</source>
        <translation>渠道：</translation>
    </message>
    <message>
        <source>%1 %2, %3, channel %4
deno %5</source>
        <translation>%1 %2，%3，渠道 %4
deno %5</translation>
    </message>
    <message>
        <source>The program&apos;s own engine is not installed.</source>
        <translation>程序自带的下载引擎尚未安装。</translation>
    </message>
    <message>
        <source>Last check: never</source>
        <translation>上次检查：从未</translation>
    </message>
    <message>
        <source>Last check: today</source>
        <translation>上次检查：今天</translation>
    </message>
    <message>
        <source>Last check: 1 day ago</source>
        <translation>上次检查：1 天前</translation>
    </message>
    <message numerus="yes">
        <source>Last check: %n days ago</source>
        <translation>
            <numerusform>上次检查：%n 天前</numerusform>
        </translation>
    </message>
    <message>
        <source>An update of the download engine is running.</source>
        <translation>下载引擎正在更新。</translation>
    </message>
    <message>
        <source>Rolling back...</source>
        <translation>正在回滚...</translation>
    </message>
</context>
<context>
    <name>mw::TFormFailedAddFile</name>
    <message>
        <source>Failed to Add Files</source>
        <translation>无法添加文件</translation>
    </message>
    <message>
        <source>Failed to add the following files. The converter might not support the file type or might not support the codec that was used to compress the file. Click &quot;More Information&quot; to view a list of supported file types and releavant codecs.</source>
        <translation>无法添加以下文件。转换器可能不支持该文件类型，或不支持压缩该文件所用的编解码器。点击“更多信息”查看支持的文件类型和编解码器列表。</translation>
    </message>
    <message>
        <source>File</source>
        <translation>文件</translation>
    </message>
    <message>
        <source>More Information...</source>
        <translation>更多信息...</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
</context>
<context>
    <name>mw::TFormLog</name>
    <message>
        <source>&amp;OK</source>
        <translation>确定(&amp;O)</translation>
    </message>
    <message>
        <source>&amp;Delete Log</source>
        <translation>删除日志(&amp;D)</translation>
    </message>
    <message>
        <source>&amp;Save Log...</source>
        <translation>保存日志(&amp;S)...</translation>
    </message>
    <message>
        <source>Log</source>
        <translation>日志</translation>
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
        <translation>关闭</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>退出</translation>
    </message>
    <message>
        <source>Help Content</source>
        <translation>帮助目录</translation>
    </message>
    <message>
        <source>How Tos &amp;&amp; Tutorial Videos...</source>
        <translation>使用指南和教学视频...</translation>
    </message>
    <message>
        <source>Home Page...</source>
        <translation>主页...</translation>
    </message>
    <message>
        <source>More Free Tools...</source>
        <translation>更多免费工具...</translation>
    </message>
    <message>
        <source>Check for Updates...</source>
        <translation>检查更新...</translation>
    </message>
    <message>
        <source>Contact Technical Support...</source>
        <translation>联系技术支持...</translation>
    </message>
    <message>
        <source>About</source>
        <translation>关于</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>是</translation>
    </message>
    <message>
        <source>Not now</source>
        <translation>以后再说</translation>
    </message>
</context>
<context>
    <name>mw::TFormShutdown</name>
    <message>
        <source>Shutdown</source>
        <translation>关机</translation>
    </message>
    <message>
        <source>Warning!</source>
        <translation>警告！</translation>
    </message>
    <message>
        <source>If you don&apos;t press cancel now, 
%1
will shut down the computer.</source>
        <translation>如果您现在不点击取消，
%1
将关闭计算机。</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>取消(&amp;C)</translation>
    </message>
</context>
<context>
    <name>mw::TFormYouTubeHQ</name>
    <message>
        <source>Prefer YouTube high quality</source>
        <translation>优先 YouTube 高质量</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>类型</translation>
    </message>
    <message>
        <source>Format</source>
        <translation>格式</translation>
    </message>
    <message>
        <source>Video</source>
        <translation>视频</translation>
    </message>
    <message>
        <source>Audio</source>
        <translation>音频</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>确定(&amp;O)</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>取消(&amp;C)</translation>
    </message>
</context>
<context>
    <name>mw::TLinkPage</name>
    <message>
        <source>&amp;Paste</source>
        <translation>粘贴(&amp;P)</translation>
    </message>
    <message>
        <source>&amp;Remove</source>
        <translation>移除(&amp;R)</translation>
    </message>
    <message>
        <source>E&amp;mpty</source>
        <translation>清空(&amp;M)</translation>
    </message>
    <message>
        <source>&amp;Output directory:</source>
        <translation>输出文件夹(&amp;O)：</translation>
    </message>
    <message>
        <source>&amp;Select...</source>
        <translation>浏览(&amp;S)...</translation>
    </message>
    <message>
        <source>Prefer YouTube high &amp;quality</source>
        <translation>YouTube 高质量(&amp;Q)</translation>
    </message>
    <message>
        <source>Co&amp;nfig...</source>
        <translation>设置(&amp;N)...</translation>
    </message>
    <message>
        <source>Automatic</source>
        <translation>自动</translation>
    </message>
    <message>
        <source>Built-in</source>
        <translation>内置</translation>
    </message>
    <message>
        <source>Automatic: yt-dlp when it is installed, else the built-in downloader.
yt-dlp also takes links of other sites.</source>
        <translation>自动：已安装 yt-dlp 时使用它，否则使用内置下载器。
yt-dlp 也接受其他网站的链接。</translation>
    </message>
    <message>
        <source>Download &amp;with:</source>
        <translation>下载方式(&amp;W)：</translation>
    </message>
    <message>
        <source>Links</source>
        <translation>链接</translation>
    </message>
    <message>
        <source>yt-dlp only: the built-in downloader takes one link at a time</source>
        <translation>仅限 yt-dlp：内置下载器一次只下载一个链接</translation>
    </message>
    <message>
        <source>Downlo&amp;ad</source>
        <translation>同时下载(&amp;T)</translation>
    </message>
    <message>
        <source>links at once</source>
        <translation>个链接</translation>
    </message>
</context>
<context>
    <name>mw::TModePage</name>
    <message>
        <source>&amp;Download video from YouTube</source>
        <translation>从 YouTube 下载视频(&amp;D)</translation>
    </message>
    <message>
        <source>&amp;Convert audio/video (previously downloaded) from file</source>
        <translation>转换文件中的音频/视频(&amp;C)</translation>
    </message>
</context>
<context>
    <name>mw::TOutputPageView</name>
    <message>
        <source>&amp;Output directory:</source>
        <translation>输出文件夹(&amp;O)：</translation>
    </message>
    <message>
        <source>&amp;Select...</source>
        <translation>浏览(&amp;S)...</translation>
    </message>
    <message>
        <source>Convert to:</source>
        <translation>转换为：</translation>
    </message>
    <message>
        <source>Preset:</source>
        <translation>预设：</translation>
    </message>
    <message>
        <source>Presets</source>
        <translation>预设</translation>
    </message>
    <message>
        <source>Even out loudness (EBU R128)</source>
        <translation>统一响度 (EBU R128)</translation>
    </message>
    <message>
        <source>Loudness target</source>
        <translation>目标响度</translation>
    </message>
    <message>
        <source>−16 LUFS (web, music)</source>
        <translation>−16 LUFS（网络、音乐）</translation>
    </message>
    <message>
        <source>−23 LUFS (broadcast)</source>
        <translation>−23 LUFS（广播）</translation>
    </message>
    <message>
        <source>Video</source>
        <translation>视频</translation>
    </message>
    <message>
        <source>Device</source>
        <translation>设备</translation>
    </message>
    <message>
        <source>Audio</source>
        <translation>音频</translation>
    </message>
</context>
<context>
    <name>mw::TPreviewWindow</name>
    <message>
        <source>Close the preview (Esc)</source>
        <translation>关闭预览 (Esc)</translation>
    </message>
</context>
<context>
    <name>mw::TSummaryPage</name>
    <message>
        <source>%s has finished the conversion.</source>
        <translation>%s 已完成转换。</translation>
    </message>
    <message>
        <source>%s has finished the downloading.</source>
        <translation>%s 已完成下载。</translation>
    </message>
    <message>
        <source>Summary</source>
        <translation>摘要</translation>
    </message>
    <message>
        <source>Total files:</source>
        <translation>文件总数：</translation>
    </message>
    <message>
        <source>Successed:</source>
        <translation>成功：</translation>
    </message>
    <message>
        <source>Failed:</source>
        <translation>失败：</translation>
    </message>
    <message>
        <source>To convert other files, click &quot;Finish&quot;. Click &quot;Exit&quot; to quit %s.</source>
        <translation>要转换其他文件，请点击“完成”。点击“退出”关闭 %s。</translation>
    </message>
    <message>
        <source>Open folder</source>
        <translation>打开文件夹</translation>
    </message>
    <message>
        <source>&amp;Convert the downloaded file(s) now! </source>
        <translation>立即转换下载的文件！(&amp;C)</translation>
    </message>
</context>
</TS>
