<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_GB">
<context>
    <name>Rv7ColumnWidths</name>
    <message>
        <source>The count of columns is not the same.</source>
        <translation>The count of columns is not the same.</translation>
    </message>
</context>
<context>
    <name>Rv7GridExport</name>
    <message>
        <source>Account: %s</source>
        <translation>Account: %s</translation>
    </message>
    <message>
        <source>User: %s</source>
        <translation>User: %s</translation>
    </message>
    <message>
        <source>Date: %s</source>
        <translation>Date: %s</translation>
    </message>
    <message>
        <source>Time: %s</source>
        <translation>Time: %s</translation>
    </message>
</context>
<context>
    <name>Rv7Utils</name>
    <message>
        <source>Login failed</source>
        <translation>Login failed</translation>
    </message>
    <message>
        <source>Password change failed</source>
        <translation>Password change failed</translation>
    </message>
    <message>
        <source>Password expired</source>
        <translation>Password expired</translation>
    </message>
    <message>
        <source>User suspended or disabled</source>
        <translation>User suspended or disabled</translation>
    </message>
    <message>
        <source>Account expired</source>
        <translation>Account expired</translation>
    </message>
    <message>
        <source>User inactive</source>
        <translation>User inactive</translation>
    </message>
    <message>
        <source>Verify failed</source>
        <translation>Verify failed</translation>
    </message>
    <message>
        <source>Logout failed</source>
        <translation>Logout failed</translation>
    </message>
    <message>
        <source>Operation denied</source>
        <translation>Operation denied</translation>
    </message>
    <message>
        <source>Someone else is using your account</source>
        <translation>Someone else is using your account</translation>
    </message>
    <message>
        <source>Session expired</source>
        <translation>Session expired</translation>
    </message>
    <message>
        <source>Disconnected by system operator</source>
        <translation>Disconnected by system operator</translation>
    </message>
    <message>
        <source>Market closed. Operation rejected.</source>
        <translation>Market closed. Operation rejected.</translation>
    </message>
</context>
<context>
    <name>TErrorStr</name>
    <message>
        <source>Order not outstanding</source>
        <translation>Order not outstanding</translation>
    </message>
    <message>
        <source>Invalid Symbol</source>
        <translation>Invalid Symbol</translation>
    </message>
    <message>
        <source>Invalid Quantity</source>
        <translation>Invalid Quantity</translation>
    </message>
    <message>
        <source>Please specify Quantity</source>
        <translation>Please specify Quantity</translation>
    </message>
</context>
<context>
    <name>TLoginSession</name>
    <message>
        <source>iVelmora</source>
        <translation>iVelmora</translation>
    </message>
    <message>
        <source>Logon</source>
        <translation>Logon</translation>
    </message>
    <message>
        <source>User ID</source>
        <translation>User ID</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Password</translation>
    </message>
    <message>
        <source>Remember me</source>
        <translation>Remember me</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Network Test</source>
        <translation>Network Test</translation>
    </message>
    <message>
        <source>Proxy</source>
        <translation>Proxy</translation>
    </message>
    <message>
        <source>Direct</source>
        <translation>Direct</translation>
    </message>
    <message>
        <source>Tunnel</source>
        <translation>Tunnel</translation>
    </message>
    <message>
        <source>Security</source>
        <translation>Security</translation>
    </message>
    <message>
        <source>Cannot login: </source>
        <translation>Cannot login: </translation>
    </message>
    <message>
        <source>You have login for more than max times,the Application will exit!</source>
        <translation>You have login for more than max times,the Application will exit!</translation>
    </message>
    <message>
        <source>You cannot use TUNNEL without proxy server. Please configure your proxy setting and try again!</source>
        <translation>You cannot use TUNNEL without proxy server. Please configure your proxy setting and try again!</translation>
    </message>
</context>
<context>
    <name>TProxySetting</name>
    <message>
        <source>Proxy Setting</source>
        <translation>Proxy Setting</translation>
    </message>
    <message>
        <source>Host</source>
        <translation>Host</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>Port</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>The proxy host can't be null!</source>
        <translation>The proxy host can't be null!</translation>
    </message>
    <message>
        <source>The proxy port can't be null!</source>
        <translation>The proxy port can't be null!</translation>
    </message>
</context>
<context>
    <name>TRv7ChangePwdFrm</name>
    <message>
        <source>User Password</source>
        <translation>User Password</translation>
    </message>
    <message>
        <source>Old Password:</source>
        <translation>Old Password:</translation>
    </message>
    <message>
        <source>New Password:</source>
        <translation>New Password:</translation>
    </message>
    <message>
        <source>Re-enter New Password:</source>
        <translation>Re-enter New Password:</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>The new password is not same as the re-enter password</source>
        <translation>The new password is not same as the re-enter password</translation>
    </message>
    <message>
        <source>Please enter again</source>
        <translation>Please enter again</translation>
    </message>
    <message>
        <source>Your password length should between %d to %d</source>
        <translation>Your password length should between %d to %d</translation>
    </message>
    <message>
        <source>New password the same as old password</source>
        <translation>New password the same as old password</translation>
    </message>
    <message>
        <source>Password change successful.</source>
        <translation>Password change successful.</translation>
    </message>
    <message>
        <source>Password change successful . New password will be activated upon next login! </source>
        <translation>Password change successful . New password will be activated upon next login! </translation>
    </message>
</context>
<context>
    <name>TPWDErrMsg</name>
    <message>
        <source>The format of new password is not correct.</source>
        <translation>The format of new password is not correct.</translation>
    </message>
    <message>
        <source>The length of new password should not less than 6.</source>
        <translation>The length of new password should not less than 6.</translation>
    </message>
    <message>
        <source>The new password should be numbers or alphabets.</source>
        <translation>The new password should be numbers or alphabets.</translation>
    </message>
    <message>
        <source>The new password should include numbers.</source>
        <translation>The new password should include numbers.</translation>
    </message>
    <message>
        <source>The new password should include alphabets.</source>
        <translation>The new password should include alphabets.</translation>
    </message>
    <message>
        <source>The new password should include numbers and alphabets at the same time.</source>
        <translation>The new password should include numbers and alphabets at the same time.</translation>
    </message>
    <message>
        <source>The new password should not contain 3 same letters or numbers consecutively.</source>
        <translation>The new password should not contain 3 same letters or numbers consecutively.</translation>
    </message>
    <message>
        <source>The new password should not contain special alphabets.</source>
        <translation>The new password should not contain special alphabets.</translation>
    </message>
    <message>
        <source>The length of new password should not less than %d</source>
        <translation>The length of new password should not less than %d</translation>
    </message>
</context>
<context>
    <name>TRv7Shortcutfrme</name>
    <message>
        <source>Assign</source>
        <translation>Assign</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Remove</translation>
    </message>
</context>
<context>
    <name>TRv7ShortcutTabFrme</name>
    <message>
        <source>Manual Set Shortcut</source>
        <translation>Manual Set Shortcut</translation>
    </message>
</context>
<context>
    <name>TRv7PresetShortcutFrme</name>
    <message>
        <source>Load Preset Shortcut</source>
        <translation>Load Preset Shortcut</translation>
    </message>
    <message>
        <source>Style:</source>
        <translation>Style:</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>Preview</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Apply</translation>
    </message>
</context>
<context>
    <name>TRv7CustomKeyboardTabFrm</name>
    <message>
        <source>Save to File</source>
        <translation>Save to File</translation>
    </message>
    <message>
        <source>Load from File</source>
        <translation>Load from File</translation>
    </message>
</context>
<context>
    <name>TShortCutPreviewModel</name>
    <message>
        <source>Function</source>
        <translation>Function</translation>
    </message>
    <message>
        <source>Shortcut Key</source>
        <translation>Shortcut Key</translation>
    </message>
</context>
<context>
    <name>TRv7CustomKeyBoardFrm</name>
    <message>
        <source>Categories:</source>
        <translation>Categories:</translation>
    </message>
    <message>
        <source>Commands:</source>
        <translation>Commands:</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>C&amp;urrent Keys:</source>
        <translation>C&amp;urrent Keys:</translation>
    </message>
    <message>
        <source>Press &amp;new shortcut key:</source>
        <translation>Press &amp;new shortcut key:</translation>
    </message>
    <message>
        <source>&amp;Assign</source>
        <translation>&amp;Assign</translation>
    </message>
    <message>
        <source>&amp;Remove</source>
        <translation>&amp;Remove</translation>
    </message>
    <message>
        <source>Save to file</source>
        <translation>Save to file</translation>
    </message>
    <message>
        <source>Load From File</source>
        <translation>Load From File</translation>
    </message>
    <message>
        <source>Currently assigned to:</source>
        <translation>Currently assigned to:</translation>
    </message>
    <message>
        <source>[Unassigned]</source>
        <translation>[Unassigned]</translation>
    </message>
</context>
<context>
    <name>TAppContext</name>
    <message>
        <source>Can not initialize TOLV Servers!</source>
        <translation>Can not initialize TOLV Servers!</translation>
    </message>
    <message>
        <source>Some TOLV servers did not answer: %1</source>
        <translation>Some TOLV servers did not answer: %1</translation>
    </message>
    <message>
        <source>Cannot find section %1 in configuration file</source>
        <translation>Cannot find section %1 in configuration file</translation>
    </message>
    <message>
        <source>Cannot get host name of service %1</source>
        <translation>Cannot get host name of service %1</translation>
    </message>
    <message>
        <source>Cannot get port number of service %1</source>
        <translation>Cannot get port number of service %1</translation>
    </message>
</context>
<context>
    <name>ResourceLabel</name>
    <message>
        <source>BUY</source>
        <translation>BUY</translation>
    </message>
    <message>
        <source>SELL</source>
        <translation>SELL</translation>
    </message>
    <message>
        <source>UNKNOWN</source>
        <translation>UNKNOWN</translation>
    </message>
    <message>
        <source>DEPOSIT</source>
        <translation>DEPOSIT</translation>
    </message>
    <message>
        <source>WITHDRAW</source>
        <translation>WITHDRAW</translation>
    </message>
    <message>
        <source>Reje</source>
        <translation>Reje</translation>
    </message>
    <message>
        <source>Pend</source>
        <translation>Pend</translation>
    </message>
    <message>
        <source>Part</source>
        <translation>Part</translation>
    </message>
    <message>
        <source>Inac</source>
        <translation>Inac</translation>
    </message>
    <message>
        <source>Queu</source>
        <translation>Queu</translation>
    </message>
    <message>
        <source>Canc</source>
        <translation>Canc</translation>
    </message>
    <message>
        <source>Conf</source>
        <translation>Conf</translation>
    </message>
    <message>
        <source>Comp</source>
        <translation>Comp</translation>
    </message>
    <message>
        <source>Unkn</source>
        <translation>Unkn</translation>
    </message>
    <message>
        <source>Alloc</source>
        <translation>Alloc</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Done</translation>
    </message>
    <message>
        <source>SYMBOL</source>
        <translation>SYMBOL</translation>
    </message>
    <message>
        <source>A/C</source>
        <translation>A/C</translation>
    </message>
    <message>
        <source>EXE TIME</source>
        <translation>EXE TIME</translation>
    </message>
    <message>
        <source>B/S</source>
        <translation>B/S</translation>
    </message>
    <message>
        <source>USER</source>
        <translation>USER</translation>
    </message>
    <message>
        <source>SOURCE</source>
        <translation>SOURCE</translation>
    </message>
    <message>
        <source>REMARK</source>
        <translation>REMARK</translation>
    </message>
    <message>
        <source>APPR ID</source>
        <translation>APPR ID</translation>
    </message>
</context>
<context>
    <name>Rv7ResourceLabel</name>
    <message>
        <source>Enter Order</source>
        <translation>Enter Order</translation>
    </message>
    <message>
        <source>Standard Order Entry</source>
        <translation>Standard Order Entry</translation>
    </message>
    <message>
        <source>Account Info</source>
        <translation>Account Info</translation>
    </message>
    <message>
        <source>Order Book</source>
        <translation>Order Book</translation>
    </message>
    <message>
        <source>Quick Pad</source>
        <translation>Quick Pad</translation>
    </message>
    <message>
        <source>Position View</source>
        <translation>Position View</translation>
    </message>
    <message>
        <source>Plotvane</source>
        <translation>Plotvane</translation>
    </message>
    <message>
        <source>Bulk Cancel</source>
        <translation>Bulk Cancel</translation>
    </message>
    <message>
        <source>Customize Keyboard</source>
        <translation>Customize Keyboard</translation>
    </message>
    <message>
        <source>User Preference</source>
        <translation>User Preference</translation>
    </message>
    <message>
        <source>Check Update</source>
        <translation>Check Update</translation>
    </message>
    <message>
        <source>Margin Simulation</source>
        <translation>Margin Simulation</translation>
    </message>
    <message>
        <source>QTX Entry</source>
        <translation>QTX Entry</translation>
    </message>
    <message>
        <source>System Announcement</source>
        <translation>System Announcement</translation>
    </message>
    <message>
        <source>Cutloss Monitor</source>
        <translation>Cutloss Monitor</translation>
    </message>
    <message>
        <source>ABC UnSign</source>
        <translation>ABC UnSign</translation>
    </message>
    <message>
        <source>User List</source>
        <translation>User List</translation>
    </message>
    <message>
        <source>Account Shortcut Setting</source>
        <translation>Account Shortcut Setting</translation>
    </message>
    <message>
        <source>Shortcut</source>
        <translation>Shortcut</translation>
    </message>
    <message>
        <source>Server Status</source>
        <translation>Server Status</translation>
    </message>
    <message>
        <source>Clock</source>
        <translation>Clock</translation>
    </message>
    <message>
        <source>About</source>
        <translation>About</translation>
    </message>
    <message>
        <source>Contact Us</source>
        <translation>Contact Us</translation>
    </message>
    <message>
        <source>Exch Status</source>
        <translation>Exch Status</translation>
    </message>
    <message>
        <source>Market Monitor</source>
        <translation>Market Monitor</translation>
    </message>
    <message>
        <source>Client Messaging System</source>
        <translation>Client Messaging System</translation>
    </message>
    <message>
        <source>System Broadcast Message</source>
        <translation>System Broadcast Message</translation>
    </message>
    <message>
        <source>Online Help</source>
        <translation>Online Help</translation>
    </message>
    <message>
        <source>Last Day for Open</source>
        <translation>Last Day for Open</translation>
    </message>
    <message>
        <source>Cash In/Out</source>
        <translation>Cash In/Out</translation>
    </message>
    <message>
        <source>Product Info</source>
        <translation>Product Info</translation>
    </message>
    <message>
        <source>Alert Viewer</source>
        <translation>Alert Viewer</translation>
    </message>
    <message>
        <source>Alert setting</source>
        <translation>Alert setting</translation>
    </message>
    <message>
        <source>Client Position Monitor</source>
        <translation>Client Position Monitor</translation>
    </message>
    <message>
        <source>Member Position Monitor</source>
        <translation>Member Position Monitor</translation>
    </message>
    <message>
        <source>Client Fund Monitor</source>
        <translation>Client Fund Monitor</translation>
    </message>
    <message>
        <source>Member Fund Monitor</source>
        <translation>Member Fund Monitor</translation>
    </message>
    <message>
        <source>Trade Summary</source>
        <translation>Trade Summary</translation>
    </message>
    <message>
        <source>Report</source>
        <translation>Report</translation>
    </message>
    <message>
        <source>Margin Simulator</source>
        <translation>Margin Simulator</translation>
    </message>
    <message>
        <source>Comp Order Book</source>
        <translation>Comp Order Book</translation>
    </message>
    <message>
        <source>Non-Comp Order Book</source>
        <translation>Non-Comp Order Book</translation>
    </message>
    <message>
        <source>Member Manual Hedge</source>
        <translation>Member Manual Hedge</translation>
    </message>
    <message>
        <source>Position Adjustment Entry</source>
        <translation>Position Adjustment Entry</translation>
    </message>
    <message>
        <source>Fund Order Book</source>
        <translation>Fund Order Book</translation>
    </message>
    <message>
        <source>ABC Cash In/Out</source>
        <translation>ABC Cash In/Out</translation>
    </message>
    <message>
        <source>ABC Sign</source>
        <translation>ABC Sign</translation>
    </message>
    <message>
        <source>Risk Disclosure</source>
        <translation>Risk Disclosure</translation>
    </message>
    <message>
        <source>Data Risk Disclosure</source>
        <translation>Data Risk Disclosure</translation>
    </message>
    <message>
        <source>User Password</source>
        <translation>User Password</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Data</translation>
    </message>
    <message>
        <source>Load Desktop</source>
        <translation>Load Desktop</translation>
    </message>
    <message>
        <source>Save Desktop</source>
        <translation>Save Desktop</translation>
    </message>
    <message>
        <source>Load Client Default Layout</source>
        <translation>Load Client Default Layout</translation>
    </message>
    <message>
        <source>Save As Client Default Layout</source>
        <translation>Save As Client Default Layout</translation>
    </message>
    <message>
        <source>Load Default Layout</source>
        <translation>Load Default Layout</translation>
    </message>
    <message>
        <source>Exchange</source>
        <translation>Exchange</translation>
    </message>
    <message>
        <source>Senior member</source>
        <translation>Senior member</translation>
    </message>
    <message>
        <source>Synthetic member</source>
        <translation>Synthetic member</translation>
    </message>
    <message>
        <source>Agent member</source>
        <translation>Agent member</translation>
    </message>
    <message>
        <source>Branch</source>
        <translation>Branch</translation>
    </message>
    <message>
        <source>Interbroker</source>
        <translation>Interbroker</translation>
    </message>
    <message>
        <source>Register member</source>
        <translation>Register member</translation>
    </message>
    <message>
        <source>- Auto Filter By:</source>
        <translation>- Auto Filter By:</translation>
    </message>
    <message>
        <source>Account</source>
        <translation>Account</translation>
    </message>
    <message>
        <source>Symbol</source>
        <translation>Symbol</translation>
    </message>
    <message>
        <source>File does not exist!</source>
        <translation>File does not exist!</translation>
    </message>
    <message>
        <source>Load file failed:</source>
        <translation>Load file failed:</translation>
    </message>
    <message>
        <source>Save file failed!</source>
        <translation>Save file failed!</translation>
    </message>
    <message>
        <source>Key already assigned to [%s -&gt; %s] </source>
        <translation>Key already assigned to [%s -&gt; %s] </translation>
    </message>
    <message>
        <source>%s has been assinged to %s. Do you want to override it?</source>
        <translation>%s has been assinged to %s. Do you want to override it?</translation>
    </message>
    <message>
        <source>invisible action</source>
        <translation>invisible action</translation>
    </message>
    <message>
        <source>Single Key + - * only can assign to Order Entry</source>
        <translation>Single Key + - * only can assign to Order Entry</translation>
    </message>
    <message>
        <source>Single Key A ~ Z only can assign to Quantity Button Group In Single Key Style!</source>
        <translation>Single Key A ~ Z only can assign to Quantity Button Group In Single Key Style!</translation>
    </message>
    <message>
        <source>Error Shortcut Key! Can not remove!</source>
        <translation>Error Shortcut Key! Can not remove!</translation>
    </message>
    <message>
        <source>Please select a shortcut style</source>
        <translation>Please select a shortcut style</translation>
    </message>
    <message>
        <source>Shortcut Preview</source>
        <translation>Shortcut Preview</translation>
    </message>
    <message>
        <source>Buy Submit</source>
        <translation>Buy Submit</translation>
    </message>
    <message>
        <source>Sell Submit</source>
        <translation>Sell Submit</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>Focus on Account</source>
        <translation>Focus on Account</translation>
    </message>
    <message>
        <source>Ask Prc+Focus on Qty</source>
        <translation>Ask Prc+Focus on Qty</translation>
    </message>
    <message>
        <source>Bid Prc+Focus on Qty</source>
        <translation>Bid Prc+Focus on Qty</translation>
    </message>
    <message>
        <source>Bid Prc(When Prc=0)+Focus on Qty</source>
        <translation>Bid Prc(When Prc=0)+Focus on Qty</translation>
    </message>
    <message>
        <source>Ask Prc(When Prc=0)+Focus on Qty</source>
        <translation>Ask Prc(When Prc=0)+Focus on Qty</translation>
    </message>
    <message>
        <source>Call Max Qty</source>
        <translation>Call Max Qty</translation>
    </message>
    <message>
        <source>Focus on Symbol</source>
        <translation>Focus on Symbol</translation>
    </message>
    <message>
        <source>Set Buy</source>
        <translation>Set Buy</translation>
    </message>
    <message>
        <source>Set Sell</source>
        <translation>Set Sell</translation>
    </message>
    <message>
        <source>Work</source>
        <translation>Work</translation>
    </message>
    <message>
        <source>Submit</source>
        <translation>Submit</translation>
    </message>
    <message>
        <source>Store</source>
        <translation>Store</translation>
    </message>
    <message>
        <source>Open End Submit</source>
        <translation>Open End Submit</translation>
    </message>
    <message>
        <source>Buy MO Submit</source>
        <translation>Buy MO Submit</translation>
    </message>
    <message>
        <source>Sell MO Submit</source>
        <translation>Sell MO Submit</translation>
    </message>
    <message>
        <source>Ask Prc+Focus on Buy Qty</source>
        <translation>Ask Prc+Focus on Buy Qty</translation>
    </message>
    <message>
        <source>Bid Prc+Focus on Sell Qty</source>
        <translation>Bid Prc+Focus on Sell Qty</translation>
    </message>
    <message>
        <source>Bid Prc+Focus on Buy Qty</source>
        <translation>Bid Prc+Focus on Buy Qty</translation>
    </message>
    <message>
        <source>Ask Prc+Focus on Sell Qty</source>
        <translation>Ask Prc+Focus on Sell Qty</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Cancel All</source>
        <translation>Cancel All</translation>
    </message>
    <message>
        <source>Change+Focus on Price</source>
        <translation>Change+Focus on Price</translation>
    </message>
    <message>
        <source>Activate</source>
        <translation>Activate</translation>
    </message>
    <message>
        <source>Inactivate</source>
        <translation>Inactivate</translation>
    </message>
    <message>
        <source>Approve</source>
        <translation>Approve</translation>
    </message>
    <message>
        <source>Reject</source>
        <translation>Reject</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>Confirm</translation>
    </message>
    <message>
        <source>Activate All</source>
        <translation>Activate All</translation>
    </message>
    <message>
        <source>Inactivate All</source>
        <translation>Inactivate All</translation>
    </message>
    <message>
        <source>Cancel Last New Order</source>
        <translation>Cancel Last New Order</translation>
    </message>
    <message>
        <source>Cancel &amp; Replace</source>
        <translation>Cancel &amp; Replace</translation>
    </message>
    <message>
        <source>Cancel &amp; Reverse</source>
        <translation>Cancel &amp; Reverse</translation>
    </message>
    <message>
        <source>Focus on Order Book</source>
        <translation>Focus on Order Book</translation>
    </message>
    <message>
        <source>Focus on View List</source>
        <translation>Focus on View List</translation>
    </message>
    <message>
        <source>Show Pend/Queu/Part Orders Only</source>
        <translation>Show Pend/Queu/Part Orders Only</translation>
    </message>
    <message>
        <source>Show All Orders</source>
        <translation>Show All Orders</translation>
    </message>
    <message>
        <source>Show Reje Orders Only</source>
        <translation>Show Reje Orders Only</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Print</translation>
    </message>
    <message>
        <source>Open Search Order Form</source>
        <translation>Open Search Order Form</translation>
    </message>
    <message>
        <source>Focus on Filter Value</source>
        <translation>Focus on Filter Value</translation>
    </message>
    <message>
        <source>Show Comp/PCXL Orders Only</source>
        <translation>Show Comp/PCXL Orders Only</translation>
    </message>
    <message>
        <source>Change+Focus on Qty</source>
        <translation>Change+Focus on Qty</translation>
    </message>
    <message>
        <source>Expand/Collapse</source>
        <translation>Expand/Collapse</translation>
    </message>
    <message>
        <source>One Spread+ Order</source>
        <translation>One Spread+ Order</translation>
    </message>
    <message>
        <source>One Spread- Order</source>
        <translation>One Spread- Order</translation>
    </message>
    <message>
        <source>Open Accunt Explorer</source>
        <translation>Open Accunt Explorer</translation>
    </message>
    <message>
        <source>Close One Position</source>
        <translation>Close One Position</translation>
    </message>
    <message>
        <source>Close All Position By Account</source>
        <translation>Close All Position By Account</translation>
    </message>
    <message>
        <source>Switch To Multi Price</source>
        <translation>Switch To Multi Price</translation>
    </message>
    <message>
        <source>Toggle Futures Multi Price</source>
        <translation>Toggle Futures Multi Price</translation>
    </message>
    <message>
        <source>Open Bulk Cancel</source>
        <translation>Open Bulk Cancel</translation>
    </message>
    <message>
        <source>Switch To AMS Price</source>
        <translation>Switch To AMS Price</translation>
    </message>
    <message>
        <source>Open Position View</source>
        <translation>Open Position View</translation>
    </message>
    <message>
        <source>Auto Filter Record In Order Book By Account</source>
        <translation>Auto Filter Record In Order Book By Account</translation>
    </message>
    <message>
        <source>Auto Filter Record In Order Book By Symbol</source>
        <translation>Auto Filter Record In Order Book By Symbol</translation>
    </message>
    <message>
        <source>Lock UI</source>
        <translation>Lock UI</translation>
    </message>
    <message>
        <source>Set AO</source>
        <translation>Set AO</translation>
    </message>
    <message>
        <source>Ask Prc+Buy Side+Focus on...(Configurable)</source>
        <translation>Ask Prc+Buy Side+Focus on...(Configurable)</translation>
    </message>
    <message>
        <source>Bid Prc+Sell Side+Focus on...(Configurable)</source>
        <translation>Bid Prc+Sell Side+Focus on...(Configurable)</translation>
    </message>
    <message>
        <source>Bid Prc(When Prc=0)+Focus on...(Configurable)</source>
        <translation>Bid Prc(When Prc=0)+Focus on...(Configurable)</translation>
    </message>
    <message>
        <source>Ask Prc(When Prc=0)+Focus on...(Configurable)</source>
        <translation>Ask Prc(When Prc=0)+Focus on...(Configurable)</translation>
    </message>
    <message>
        <source>Bid Prc+Buy Side+Focus on...(Configurable)</source>
        <translation>Bid Prc+Buy Side+Focus on...(Configurable)</translation>
    </message>
    <message>
        <source>Ask Prc+Sell Side+Focus on...(Configurable)</source>
        <translation>Ask Prc+Sell Side+Focus on...(Configurable)</translation>
    </message>
    <message>
        <source>Copy Position</source>
        <translation>Copy Position</translation>
    </message>
    <message>
        <source>Set Odd Lot</source>
        <translation>Set Odd Lot</translation>
    </message>
    <message>
        <source>Sell All Position</source>
        <translation>Sell All Position</translation>
    </message>
    <message>
        <source>Hit Buy</source>
        <translation>Hit Buy</translation>
    </message>
    <message>
        <source>Hit Sell</source>
        <translation>Hit Sell</translation>
    </message>
    <message>
        <source>Join Buy</source>
        <translation>Join Buy</translation>
    </message>
    <message>
        <source>Join Sell</source>
        <translation>Join Sell</translation>
    </message>
    <message>
        <source>Submit Change Order</source>
        <translation>Submit Change Order</translation>
    </message>
    <message>
        <source>Quantity 1</source>
        <translation>Quantity 1</translation>
    </message>
    <message>
        <source>Quantity 2</source>
        <translation>Quantity 2</translation>
    </message>
    <message>
        <source>Quantity 3</source>
        <translation>Quantity 3</translation>
    </message>
    <message>
        <source>Quantity 4</source>
        <translation>Quantity 4</translation>
    </message>
    <message>
        <source>Quantity 5</source>
        <translation>Quantity 5</translation>
    </message>
    <message>
        <source>Quantity 6</source>
        <translation>Quantity 6</translation>
    </message>
    <message>
        <source>Quantity 7</source>
        <translation>Quantity 7</translation>
    </message>
    <message>
        <source>Quantity 8</source>
        <translation>Quantity 8</translation>
    </message>
    <message>
        <source>Quantity 9</source>
        <translation>Quantity 9</translation>
    </message>
    <message>
        <source>Quantity 10</source>
        <translation>Quantity 10</translation>
    </message>
    <message>
        <source>Cancel All Buy</source>
        <translation>Cancel All Buy</translation>
    </message>
    <message>
        <source>Cance All Sell</source>
        <translation>Cance All Sell</translation>
    </message>
    <message>
        <source>Next ClickNTrade Form</source>
        <translation>Next ClickNTrade Form</translation>
    </message>
    <message>
        <source>Pre ClickNTrade Form</source>
        <translation>Pre ClickNTrade Form</translation>
    </message>
    <message>
        <source>Move Next Node</source>
        <translation>Move Next Node</translation>
    </message>
    <message>
        <source>Move Pre Node</source>
        <translation>Move Pre Node</translation>
    </message>
    <message>
        <source>Advanced Order Types</source>
        <translation>Advanced Order Types</translation>
    </message>
    <message>
        <source>Enter Generic Order</source>
        <translation>Enter Generic Order</translation>
    </message>
    <message>
        <source>Futures Order Entry</source>
        <translation>Futures Order Entry</translation>
    </message>
    <message>
        <source>Enter Future</source>
        <translation>Enter Future</translation>
    </message>
    <message>
        <source>Smart Price Taker</source>
        <translation>Smart Price Taker</translation>
    </message>
    <message>
        <source>Enter Floating</source>
        <translation>Enter Floating</translation>
    </message>
    <message>
        <source>Global</source>
        <translation>Global</translation>
    </message>
    <message>
        <source>Power Orders</source>
        <translation>Power Orders</translation>
    </message>
    <message>
        <source>Flash Trade(Futures)</source>
        <translation>Flash Trade(Futures)</translation>
    </message>
    <message>
        <source>F&amp;O Manual Trades</source>
        <translation>F&amp;O Manual Trades</translation>
    </message>
    <message>
        <source>Change Order</source>
        <translation>Change Order</translation>
    </message>
    <message>
        <source>OE Quantity Buttons</source>
        <translation>OE Quantity Buttons</translation>
    </message>
    <message>
        <source>Customized Order Entry</source>
        <translation>Customized Order Entry</translation>
    </message>
    <message>
        <source>Click And Trade</source>
        <translation>Click And Trade</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Learning</source>
        <translation>Learning</translation>
    </message>
    <message>
        <source>Auto Hide</source>
        <translation>Auto Hide</translation>
    </message>
    <message>
        <source>Lock</source>
        <translation>Lock</translation>
    </message>
    <message>
        <source>Unlock</source>
        <translation>Unlock</translation>
    </message>
    <message>
        <source>Show</source>
        <translation>Show</translation>
    </message>
    <message>
        <source>Hide</source>
        <translation>Hide</translation>
    </message>
    <message>
        <source>Show Part</source>
        <translation>Show Part</translation>
    </message>
    <message>
        <source>Lock Scroll Bar</source>
        <translation>Lock Scroll Bar</translation>
    </message>
    <message>
        <source>Unlock Scroll Bar</source>
        <translation>Unlock Scroll Bar</translation>
    </message>
    <message>
        <source>5 Price</source>
        <translation>5 Price</translation>
    </message>
    <message>
        <source>10 Price</source>
        <translation>10 Price</translation>
    </message>
    <message>
        <source>10- Price</source>
        <translation>10- Price</translation>
    </message>
    <message>
        <source>Horizontal</source>
        <translation>Horizontal</translation>
    </message>
    <message>
        <source>Order Depth</source>
        <translation>Order Depth</translation>
    </message>
    <message>
        <source>Basic</source>
        <translation>Basic</translation>
    </message>
    <message>
        <source>Distribution</source>
        <translation>Distribution</translation>
    </message>
    <message>
        <source>Full</source>
        <translation>Full</translation>
    </message>
    <message>
        <source>Maximize</source>
        <translation>Maximize</translation>
    </message>
    <message>
        <source>Restore Down</source>
        <translation>Restore Down</translation>
    </message>
    <message>
        <source>Pop Up Order Enter</source>
        <translation>Pop Up Order Enter</translation>
    </message>
    <message>
        <source>Don't Pop Up Order Enter</source>
        <translation>Don't Pop Up Order Enter</translation>
    </message>
    <message>
        <source>Vertical</source>
        <translation>Vertical</translation>
    </message>
    <message>
        <source>Input</source>
        <translation>Input</translation>
    </message>
    <message>
        <source>Go To Last Price</source>
        <translation>Go To Last Price</translation>
    </message>
    <message>
        <source>Switch Connection</source>
        <translation>Switch Connection</translation>
    </message>
    <message>
        <source>Show Extra</source>
        <translation>Show Extra</translation>
    </message>
    <message>
        <source>Hide Extra</source>
        <translation>Hide Extra</translation>
    </message>
    <message>
        <source>Save Runtime Template</source>
        <translation>Save Runtime Template</translation>
    </message>
    <message>
        <source>Place this order?&#13;
Account : %s&#13;
</source>
        <translation>Place this order?&#13;
Account : %s&#13;
</translation>
    </message>
    <message>
        <source>Place these orders?&#13;
Account : %s&#13;
</source>
        <translation>Place these orders?&#13;
Account : %s&#13;
</translation>
    </message>
    <message>
        <source>Order Placed: %s</source>
        <translation>Order Placed: %s</translation>
    </message>
    <message>
        <source>Can not work without ITS</source>
        <translation>Can not work without ITS</translation>
    </message>
    <message>
        <source>Can not work without price DDS</source>
        <translation>Can not work without price DDS</translation>
    </message>
</context>
<context>
    <name>TRv7BaseMain</name>
    <message>
        <source>Docking</source>
        <translation>Docking</translation>
    </message>
    <message>
        <source>Floating</source>
        <translation>Floating</translation>
    </message>
</context>
<context>
    <name>TtolvOrder</name>
    <message>
        <source>Auto Force Close Order</source>
        <translation>Auto Force Close Order</translation>
    </message>
    <message>
        <source>Sysytem Order</source>
        <translation>Sysytem Order</translation>
    </message>
    <message>
        <source>Internet Order</source>
        <translation>Internet Order</translation>
    </message>
    <message>
        <source>Mobile Order</source>
        <translation>Mobile Order</translation>
    </message>
    <message>
        <source>Manual Hedge Order</source>
        <translation>Manual Hedge Order</translation>
    </message>
    <message>
        <source>Manual Force Close Order</source>
        <translation>Manual Force Close Order</translation>
    </message>
    <message>
        <source>Client Order</source>
        <translation>Client Order</translation>
    </message>
    <message>
        <source>Cash In/Out Order</source>
        <translation>Cash In/Out Order</translation>
    </message>
    <message>
        <source>Cash Adjustment Order</source>
        <translation>Cash Adjustment Order</translation>
    </message>
</context>
<context>
    <name>TFilterControl</name>
    <message>
        <source>Sell</source>
        <translation>Sell</translation>
    </message>
    <message>
        <source>Deposit</source>
        <translation>Deposit</translation>
    </message>
    <message>
        <source>Buy</source>
        <translation>Buy</translation>
    </message>
    <message>
        <source>Withdraw</source>
        <translation>Withdraw</translation>
    </message>
</context>
<context>
    <name>TPriceTreeFrm</name>
    <message>
        <source>Product Information</source>
        <translation>Product Information</translation>
    </message>
    <message>
        <source>Underlying</source>
        <translation>Underlying</translation>
    </message>
    <message>
        <source>Futures</source>
        <translation>Futures</translation>
    </message>
    <message>
        <source>Future Spread</source>
        <translation>Future Spread</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Options</translation>
    </message>
    <message>
        <source>Option Spread</source>
        <translation>Option Spread</translation>
    </message>
    <message>
        <source>Call</source>
        <translation>Call</translation>
    </message>
    <message>
        <source>Put</source>
        <translation>Put</translation>
    </message>
</context>
<context>
    <name>TRV7MarketPriceFrm</name>
    <message>
        <source>Load All Products</source>
        <translation>Load All Products</translation>
    </message>
    <message>
        <source>Show Product Tree</source>
        <translation>Show Product Tree</translation>
    </message>
    <message>
        <source>Hide Product Tree</source>
        <translation>Hide Product Tree</translation>
    </message>
    <message>
        <source>Can not add new page, you have 10 pages already</source>
        <translation>Can not add new page, you have 10 pages already</translation>
    </message>
    <message>
        <source>You must keep one page at least</source>
        <translation>You must keep one page at least</translation>
    </message>
    <message>
        <source>Rename Price List</source>
        <translation>Rename Price List</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
</context>
<context>
    <name>TRv7ProductInfoView</name>
    <message>
        <source>Product</source>
        <translation>Product</translation>
    </message>
    <message>
        <source>Item</source>
        <translation>Item</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Value</translation>
    </message>
    <message>
        <source>Symbol</source>
        <translation>Symbol</translation>
    </message>
    <message>
        <source>Product Name</source>
        <translation>Product Name</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>Spread</source>
        <translation>Spread</translation>
    </message>
    <message>
        <source>Lot</source>
        <translation>Lot</translation>
    </message>
    <message>
        <source>Max Order Size</source>
        <translation>Max Order Size</translation>
    </message>
    <message>
        <source>Contract Size</source>
        <translation>Contract Size</translation>
    </message>
    <message>
        <source>Currency</source>
        <translation>Currency</translation>
    </message>
    <message>
        <source>Exchange</source>
        <translation>Exchange</translation>
    </message>
    <message>
        <source>Max Position</source>
        <translation>Max Position</translation>
    </message>
    <message>
        <source>Margin Mode</source>
        <translation>Margin Mode</translation>
    </message>
    <message>
        <source>Margin Rate</source>
        <translation>Margin Rate</translation>
    </message>
    <message>
        <source>Charges Mode</source>
        <translation>Charges Mode</translation>
    </message>
    <message>
        <source>Charges Flag</source>
        <translation>Charges Flag</translation>
    </message>
    <message>
        <source>Order Price Delta</source>
        <translation>Order Price Delta</translation>
    </message>
    <message>
        <source>Quote Price Delta</source>
        <translation>Quote Price Delta</translation>
    </message>
    <message>
        <source>Delay Charges</source>
        <translation>Delay Charges</translation>
    </message>
    <message>
        <source>Short Qty</source>
        <translation>Short Qty</translation>
    </message>
    <message>
        <source>Long Qty</source>
        <translation>Long Qty</translation>
    </message>
    <message>
        <source>Trading</source>
        <translation>Trading</translation>
    </message>
    <message>
        <source>Suspend</source>
        <translation>Suspend</translation>
    </message>
    <message>
        <source>Stock</source>
        <translation>Stock</translation>
    </message>
    <message>
        <source>Futures</source>
        <translation>Futures</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Options</translation>
    </message>
    <message>
        <source>Dynamic</source>
        <translation>Dynamic</translation>
    </message>
    <message>
        <source>Per Amount</source>
        <translation>Per Amount</translation>
    </message>
    <message>
        <source>Per Percentage</source>
        <translation>Per Percentage</translation>
    </message>
    <message>
        <source>Both</source>
        <translation>Both</translation>
    </message>
    <message>
        <source>Buy Side</source>
        <translation>Buy Side</translation>
    </message>
    <message>
        <source>Sell Side</source>
        <translation>Sell Side</translation>
    </message>
    <message>
        <source>CNY</source>
        <translation>CNY</translation>
    </message>
    <message>
        <source>lot</source>
        <translation>lot</translation>
    </message>
</context>
<context>
    <name>TRv7WskTimeFrm</name>
    <message>
        <source>Exchange</source>
        <translation>Exchange</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Time</translation>
    </message>
    <message>
        <source>Local Time</source>
        <translation>Local Time</translation>
    </message>
    <message>
        <source>QTX</source>
        <translation>QTX</translation>
    </message>
    <message>
        <source>Switch Mode</source>
        <translation>Switch Mode</translation>
    </message>
    <message>
        <source>Font</source>
        <translation>Font</translation>
    </message>
    <message>
        <source>Switch to clock - </source>
        <translation>Switch to clock - </translation>
    </message>
    <message>
        <source>Switch to clocks </source>
        <translation>Switch to clocks </translation>
    </message>
</context>
<context>
    <name>TRv7ExchStatusFrm</name>
    <message>
        <source>not connected</source>
        <translation>not connected</translation>
    </message>
    <message>
        <source>closed</source>
        <translation>closed</translation>
    </message>
    <message>
        <source>open</source>
        <translation>open</translation>
    </message>
    <message>
        <source>day closed</source>
        <translation>day closed</translation>
    </message>
    <message>
        <source>locked</source>
        <translation>locked</translation>
    </message>
    <message>
        <source>preopen</source>
        <translation>preopen</translation>
    </message>
    <message>
        <source>open allocation</source>
        <translation>open allocation</translation>
    </message>
    <message>
        <source>delay</source>
        <translation>delay</translation>
    </message>
    <message>
        <source>manual delay</source>
        <translation>manual delay</translation>
    </message>
    <message>
        <source>pause</source>
        <translation>pause</translation>
    </message>
    <message>
        <source>preopen allocation</source>
        <translation>preopen allocation</translation>
    </message>
    <message>
        <source>suspend</source>
        <translation>suspend</translation>
    </message>
    <message>
        <source>QTX</source>
        <translation>QTX</translation>
    </message>
    <message>
        <source>Bank</source>
        <translation>Bank</translation>
    </message>
    <message>
        <source>Font</source>
        <translation>Font</translation>
    </message>
</context>
<context>
    <name>TRv7TradeSummaryFrm</name>
    <message>
        <source>Trade Summary</source>
        <translation>Trade Summary</translation>
    </message>
    <message>
        <source>Symbol</source>
        <translation>Symbol</translation>
    </message>
    <message>
        <source>Today Open Long</source>
        <translation>Today Open Long</translation>
    </message>
    <message>
        <source>Today Close Long</source>
        <translation>Today Close Long</translation>
    </message>
    <message>
        <source>Today Open Short</source>
        <translation>Today Open Short</translation>
    </message>
    <message>
        <source>Today Close Short</source>
        <translation>Today Close Short</translation>
    </message>
</context>
<context>
    <name>TUpdateFunc</name>
    <message>
        <source>The size of updating files is %s!</source>
        <translation>The size of updating files is %s!</translation>
    </message>
    <message>
        <source>The update process may take you several mins!</source>
        <translation>The update process may take you several mins!</translation>
    </message>
    <message>
        <source>New updated version!</source>
        <translation>New updated version!</translation>
    </message>
    <message>
        <source>Release Note:</source>
        <translation>Release Note:</translation>
    </message>
    <message>
        <source>Update failed, please try again!</source>
        <translation>Update failed, please try again!</translation>
    </message>
    <message>
        <source>Your version is latest, no need to update!</source>
        <translation>Your version is latest, no need to update!</translation>
    </message>
</context>
<context>
    <name>TTCancelUpdateForm</name>
    <message>
        <source>Check Update</source>
        <translation>Check Update</translation>
    </message>
    <message>
        <source>Connecting...</source>
        <translation>Connecting...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>TUpdateAlertFm</name>
    <message>
        <source>Update Alert</source>
        <translation>Update Alert</translation>
    </message>
    <message>
        <source>There is a new version, update version now?</source>
        <translation>There is a new version, update version now?</translation>
    </message>
    <message>
        <source>Never show this alert</source>
        <translation>Never show this alert</translation>
    </message>
    <message>
        <source>Update Now</source>
        <translation>Update Now</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>TUCForm</name>
    <message>
        <source>Update Confirmation</source>
        <translation>Update Confirmation</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>Continue</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>TiAboutFrm</name>
    <message>
        <source>Version </source>
        <translation>Version </translation>
    </message>
    <message>
        <source>Build </source>
        <translation>Build </translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>TRv7BankInfoFrame</name>
    <message>
        <source>Cash In/Out</source>
        <translation>Cash In/Out</translation>
    </message>
    <message>
        <source>Bank Balance</source>
        <translation>Bank Balance</translation>
    </message>
    <message>
        <source>Change Password</source>
        <translation>Change Password</translation>
    </message>
    <message>
        <source>Account</source>
        <translation>Account</translation>
    </message>
    <message>
        <source>Action</source>
        <translation>Action</translation>
    </message>
    <message>
        <source>Bank</source>
        <translation>Bank</translation>
    </message>
    <message>
        <source>Amount</source>
        <translation>Amount</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Password</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Reset</translation>
    </message>
    <message>
        <source>Old Password</source>
        <translation>Old Password</translation>
    </message>
    <message>
        <source>New Password</source>
        <translation>New Password</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>Confirm</translation>
    </message>
    <message>
        <source>Cash In</source>
        <translation>Cash In</translation>
    </message>
    <message>
        <source>Cash Out</source>
        <translation>Cash Out</translation>
    </message>
    <message>
        <source>Cash Adjustment(+)</source>
        <translation>Cash Adjustment(+)</translation>
    </message>
    <message>
        <source>Cash Adjustment(-)</source>
        <translation>Cash Adjustment(-)</translation>
    </message>
    <message>
        <source>Bank Account</source>
        <translation>Bank Account</translation>
    </message>
    <message>
        <source>No Bank Required</source>
        <translation>No Bank Required</translation>
    </message>
    <message>
        <source>No Password Required </source>
        <translation>No Password Required </translation>
    </message>
    <message>
        <source>Can not adjust this account</source>
        <translation>Can not adjust this account</translation>
    </message>
    <message>
        <source>Please select operation type</source>
        <translation>Please select operation type</translation>
    </message>
    <message>
        <source>Account cannot be null!</source>
        <translation>Account cannot be null!</translation>
    </message>
    <message>
        <source>Please select a bank</source>
        <translation>Please select a bank</translation>
    </message>
    <message>
        <source>Please switch to ABC cash in/out UI for ABC operation</source>
        <translation>Please switch to ABC cash in/out UI for ABC operation</translation>
    </message>
    <message>
        <source>Cash amount invalid</source>
        <translation>Cash amount invalid</translation>
    </message>
    <message>
        <source>Cash amount over max allowed limit(9,999,999,999,999)</source>
        <translation>Cash amount over max allowed limit(9,999,999,999,999)</translation>
    </message>
    <message>
        <source>The second new password not match first one</source>
        <translation>The second new password not match first one</translation>
    </message>
    <message>
        <source>New password the same as old password</source>
        <translation>New password the same as old password</translation>
    </message>
    <message>
        <source>Change cash password successful</source>
        <translation>Change cash password successful</translation>
    </message>
</context>
<context>
    <name>TRV7ABCSignFrm</name>
    <message>
        <source>ABC Sign</source>
        <translation>ABC Sign</translation>
    </message>
</context>
<context>
    <name>TRV7ABCCashInOutFrm</name>
    <message>
        <source>ABC Cash In/Out</source>
        <translation>ABC Cash In/Out</translation>
    </message>
</context>
<context>
    <name>TRV7ABCUnSignFrm</name>
    <message>
        <source>ABC UnSign</source>
        <translation>ABC UnSign</translation>
    </message>
</context>
<context>
    <name>TRv7PaneView</name>
    <message>
        <source>Price Depth</source>
        <translation>Price Depth</translation>
    </message>
    <message>
        <source>Ticker</source>
        <translation>Ticker</translation>
    </message>
    <message>
        <source>Futures Chain</source>
        <translation>Futures Chain</translation>
    </message>
    <message>
        <source>Option Chain</source>
        <translation>Option Chain</translation>
    </message>
    <message>
        <source>Symbol</source>
        <translation>Symbol</translation>
    </message>
</context>
<context>
    <name>TTFilledShare</name>
    <message>
        <source>Total Buy &amp; Total Sell</source>
        <translation>Total Buy &amp; Total Sell</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Refresh</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Close</translation>
    </message>
</context>
<context>
    <name>TMultiFilterFrm</name>
    <message>
        <source>Multi Filter</source>
        <translation>Multi Filter</translation>
    </message>
    <message>
        <source>Account</source>
        <translation>Account</translation>
    </message>
    <message>
        <source>Symbol</source>
        <translation>Symbol</translation>
    </message>
    <message>
        <source>Exchange</source>
        <translation>Exchange</translation>
    </message>
    <message>
        <source>Source</source>
        <translation>Source</translation>
    </message>
    <message>
        <source>B / S </source>
        <translation>B / S </translation>
    </message>
    <message>
        <source>Buy</source>
        <translation>Buy</translation>
    </message>
    <message>
        <source>Sell</source>
        <translation>Sell</translation>
    </message>
    <message>
        <source>N/A</source>
        <translation>N/A</translation>
    </message>
    <message>
        <source>Instruct</source>
        <translation>Instruct</translation>
    </message>
    <message>
        <source>Result</source>
        <translation>Result</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Apply</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>Cash</source>
        <translation>Cash</translation>
    </message>
</context>
<context>
    <name>AccountModel</name>
    <message>
        <source>Agent Account</source>
        <translation>Agent Account</translation>
    </message>
    <message>
        <source>Market Marker Account</source>
        <translation>Market Marker Account</translation>
    </message>
    <message>
        <source>Member Hedge Account</source>
        <translation>Member Hedge Account</translation>
    </message>
    <message>
        <source>Member Trading Account</source>
        <translation>Member Trading Account</translation>
    </message>
    <message>
        <source>Normal Account</source>
        <translation>Normal Account</translation>
    </message>
    <message>
        <source>Register Member Account</source>
        <translation>Register Member Account</translation>
    </message>
    <message>
        <source>Senior Hedge Account</source>
        <translation>Senior Hedge Account</translation>
    </message>
</context>
<context>
    <name>MultiPriceOptionsForm</name>
    <message>
        <source>MultiQuote - Options</source>
        <translation>MultiQuote - Options</translation>
    </message>
</context>
<context>
    <name>MultiPriceOptionsFrame</name>
    <message>
        <source>Ask</source>
        <translation>Ask</translation>
    </message>
    <message>
        <source>Ask (Vol)</source>
        <translation>Ask (Vol)</translation>
    </message>
    <message>
        <source>Ask Size</source>
        <translation>Ask Size</translation>
    </message>
    <message>
        <source>Bid</source>
        <translation>Bid</translation>
    </message>
    <message>
        <source>Bid (Vol)</source>
        <translation>Bid (Vol)</translation>
    </message>
    <message>
        <source>Bid Size</source>
        <translation>Bid Size</translation>
    </message>
    <message>
        <source>Delta</source>
        <translation>Delta</translation>
    </message>
    <message>
        <source>Exch</source>
        <translation>Exch</translation>
    </message>
    <message>
        <source>Last</source>
        <translation>Last</translation>
    </message>
    <message>
        <source>Month</source>
        <translation>Month</translation>
    </message>
    <message>
        <source>OpenInt</source>
        <translation>OpenInt</translation>
    </message>
    <message>
        <source>Option Intraday Chart</source>
        <translation>Option Intraday Chart</translation>
    </message>
    <message>
        <source>Option Ticker Chart</source>
        <translation>Option Ticker Chart</translation>
    </message>
    <message>
        <source>Pos</source>
        <translation>Pos</translation>
    </message>
    <message>
        <source>Price Depth</source>
        <translation>Price Depth</translation>
    </message>
    <message>
        <source>Quote Request</source>
        <translation>Quote Request</translation>
    </message>
    <message>
        <source>Send Order</source>
        <translation>Send Order</translation>
    </message>
    <message>
        <source>Strike</source>
        <translation>Strike</translation>
    </message>
    <message>
        <source>Symbol</source>
        <translation>Symbol</translation>
    </message>
    <message>
        <source>Volume</source>
        <translation>Volume</translation>
    </message>
    <message>
        <source>CALL</source>
        <translation>CALL</translation>
    </message>
    <message>
        <source>PUT</source>
        <translation>PUT</translation>
    </message>
</context>
<context>
    <name>OptionsPriceFrame</name>
    <message>
        <source>Cannot delete column</source>
        <translation>Cannot delete column</translation>
    </message>
    <message>
        <source>Please select a row with data to add column</source>
        <translation>Please select a row with data to add column</translation>
    </message>
    <message>
        <source>Please select a row with data to change column</source>
        <translation>Please select a row with data to change column</translation>
    </message>
</context>
<context>
    <name>Rv7SecurityLink</name>
    <message>
        <source>Do you want to reconnect?</source>
        <translation>Do you want to reconnect?</translation>
    </message>
    <message>
        <source>Security Link Disconnected;</source>
        <translation>Security Link Disconnected;</translation>
    </message>
    <message>
        <source>TCP Error Or Refuse From Server!</source>
        <translation>TCP Error Or Refuse From Server!</translation>
    </message>
    <message>
        <source>TimeDelay: Server Shutdown Or Server IP Not Correct!</source>
        <translation>TimeDelay: Server Shutdown Or Server IP Not Correct!</translation>
    </message>
    <message>
        <source>UserName Or Password Not Correct!</source>
        <translation>UserName Or Password Not Correct!</translation>
    </message>
</context>
<context>
    <name>Rv7SessionModel</name>
    <message>
        <source>A character that the server&apos;s code page cannot carry cannot be used.</source>
        <translation>A character that the server&apos;s code page cannot carry cannot be used.</translation>
    </message>
    <message>
        <source>A line break cannot be used.</source>
        <translation>A line break cannot be used.</translation>
    </message>
    <message>
        <source>Account cannot login in this mode</source>
        <translation>Account cannot login in this mode</translation>
    </message>
    <message>
        <source>Can not connect to Server !</source>
        <translation>Can not connect to Server !</translation>
    </message>
    <message>
        <source>No InstanceID</source>
        <translation>No InstanceID</translation>
    </message>
    <message>
        <source>Server is busy , please try later .</source>
        <translation>Server is busy , please try later .</translation>
    </message>
    <message>
        <source>The character &quot;|&quot; cannot be used.</source>
        <translation>The character &quot;|&quot; cannot be used.</translation>
    </message>
    <message>
        <source>User cannot login in this mode</source>
        <translation>User cannot login in this mode</translation>
    </message>
</context>
<context>
    <name>Rv7Utils</name>
    <message>
        <source>AO order is rejected</source>
        <translation>AO order is rejected</translation>
    </message>
    <message>
        <source>Account Close Only</source>
        <translation>Account Close Only</translation>
    </message>
    <message>
        <source>Account ID invalid</source>
        <translation>Account ID invalid</translation>
    </message>
    <message>
        <source>Account SELL Only for securities</source>
        <translation>Account SELL Only for securities</translation>
    </message>
    <message>
        <source>Account Sell Only</source>
        <translation>Account Sell Only</translation>
    </message>
    <message>
        <source>Account can not trade in this exchange</source>
        <translation>Account can not trade in this exchange</translation>
    </message>
    <message>
        <source>Account can not trade in this market</source>
        <translation>Account can not trade in this market</translation>
    </message>
    <message>
        <source>Account can not trade this product</source>
        <translation>Account can not trade this product</translation>
    </message>
    <message>
        <source>Account cannot trade this symbol via this channel</source>
        <translation>Account cannot trade this symbol via this channel</translation>
    </message>
    <message>
        <source>Account is suspended for channel of this exchange</source>
        <translation>Account is suspended for channel of this exchange</translation>
    </message>
    <message>
        <source>Account is suspended for channel of this product</source>
        <translation>Account is suspended for channel of this product</translation>
    </message>
    <message>
        <source>Account need approval to trade this symbol vis this channel</source>
        <translation>Account need approval to trade this symbol vis this channel</translation>
    </message>
    <message>
        <source>Account not exist</source>
        <translation>Account not exist</translation>
    </message>
    <message>
        <source>Account not specified</source>
        <translation>Account not specified</translation>
    </message>
    <message>
        <source>Add order met delisted symbol</source>
        <translation>Add order met delisted symbol</translation>
    </message>
    <message>
        <source>Address access denied</source>
        <translation>Address access denied</translation>
    </message>
    <message>
        <source>Another Login in progress</source>
        <translation>Another Login in progress</translation>
    </message>
    <message>
        <source>Can not amend up</source>
        <translation>Can not amend up</translation>
    </message>
    <message>
        <source>Can not approval order</source>
        <translation>Can not approval order</translation>
    </message>
    <message>
        <source>Can not book trade</source>
        <translation>Can not book trade</translation>
    </message>
    <message>
        <source>Can not change INAC order</source>
        <translation>Can not change INAC order</translation>
    </message>
    <message>
        <source>Can not do this operation</source>
        <translation>Can not do this operation</translation>
    </message>
    <message>
        <source>Can not handle current account&apos;s order, no counter party</source>
        <translation>Can not handle current account&apos;s order, no counter party</translation>
    </message>
    <message>
        <source>Can not handle current account&apos;s order, no hedge counter party</source>
        <translation>Can not handle current account&apos;s order, no hedge counter party</translation>
    </message>
    <message>
        <source>Can not hold fund</source>
        <translation>Can not hold fund</translation>
    </message>
    <message>
        <source>Can not reduce work order quantity</source>
        <translation>Can not reduce work order quantity</translation>
    </message>
    <message>
        <source>Can not save order</source>
        <translation>Can not save order</translation>
    </message>
    <message>
        <source>Can not wait for approval</source>
        <translation>Can not wait for approval</translation>
    </message>
    <message>
        <source>Cancel exchange order failed</source>
        <translation>Cancel exchange order failed</translation>
    </message>
    <message>
        <source>Cannot change AO order during market open</source>
        <translation>Cannot change AO order during market open</translation>
    </message>
    <message>
        <source>Cash password change failed</source>
        <translation>Cash password change failed</translation>
    </message>
    <message>
        <source>Cash password checking failed</source>
        <translation>Cash password checking failed</translation>
    </message>
    <message>
        <source>Cash password verification failed</source>
        <translation>Cash password verification failed</translation>
    </message>
    <message>
        <source>Change exchange order failed</source>
        <translation>Change exchange order failed</translation>
    </message>
    <message>
        <source>Change order failed</source>
        <translation>Change order failed</translation>
    </message>
    <message>
        <source>Change order when symbol become delisted</source>
        <translation>Change order when symbol become delisted</translation>
    </message>
    <message>
        <source>Cipher key invalid</source>
        <translation>Cipher key invalid</translation>
    </message>
    <message>
        <source>Cipher key not set</source>
        <translation>Cipher key not set</translation>
    </message>
    <message>
        <source>Client account is suspended</source>
        <translation>Client account is suspended</translation>
    </message>
    <message>
        <source>Client account is suspended via channel</source>
        <translation>Client account is suspended via channel</translation>
    </message>
    <message>
        <source>Command unknown</source>
        <translation>Command unknown</translation>
    </message>
    <message>
        <source>Date Invalid</source>
        <translation>Date Invalid</translation>
    </message>
    <message>
        <source>Device account restricted</source>
        <translation>Device account restricted</translation>
    </message>
    <message>
        <source>Duplicate order number</source>
        <translation>Duplicate order number</translation>
    </message>
    <message>
        <source>Exceed the maximum buying limit</source>
        <translation>Exceed the maximum buying limit</translation>
    </message>
    <message>
        <source>Exceed the maximum sell volume limit</source>
        <translation>Exceed the maximum sell volume limit</translation>
    </message>
    <message>
        <source>Exceed withdraw limit</source>
        <translation>Exceed withdraw limit</translation>
    </message>
    <message>
        <source>Exchange order not replied</source>
        <translation>Exchange order not replied</translation>
    </message>
    <message>
        <source>Group %s can not pass position checking</source>
        <translation>Group %s can not pass position checking</translation>
    </message>
    <message>
        <source>ITS command invalid</source>
        <translation>ITS command invalid</translation>
    </message>
    <message>
        <source>Insufficient Hedge position,can not hedge the contract</source>
        <translation>Insufficient Hedge position,can not hedge the contract</translation>
    </message>
    <message>
        <source>Insufficient Hedge position,can not long hedge the contract</source>
        <translation>Insufficient Hedge position,can not long hedge the contract</translation>
    </message>
    <message>
        <source>Insufficient Hedge position,can not short hedge the contract</source>
        <translation>Insufficient Hedge position,can not short hedge the contract</translation>
    </message>
    <message>
        <source>Insufficient Margin Call</source>
        <translation>Insufficient Margin Call</translation>
    </message>
    <message>
        <source>Insufficient approval limit</source>
        <translation>Insufficient approval limit</translation>
    </message>
    <message>
        <source>Insufficient per order approval limit</source>
        <translation>Insufficient per order approval limit</translation>
    </message>
    <message>
        <source>Insufficient position</source>
        <translation>Insufficient position</translation>
    </message>
    <message>
        <source>Insufficient position,can not close the contract</source>
        <translation>Insufficient position,can not close the contract</translation>
    </message>
    <message>
        <source>Insufficient trading limit</source>
        <translation>Insufficient trading limit</translation>
    </message>
    <message>
        <source>Insufficient withdraw amount</source>
        <translation>Insufficient withdraw amount</translation>
    </message>
    <message>
        <source>Internet user can not cancel AE order</source>
        <translation>Internet user can not cancel AE order</translation>
    </message>
    <message>
        <source>Internet user can not change AE order</source>
        <translation>Internet user can not change AE order</translation>
    </message>
    <message>
        <source>Invalid Symbol</source>
        <translation>Invalid Symbol</translation>
    </message>
    <message>
        <source>Invalid exchange</source>
        <translation>Invalid exchange</translation>
    </message>
    <message>
        <source>Invalid number of while querying history</source>
        <translation>Invalid number of while querying history</translation>
    </message>
    <message>
        <source>Invalid order price</source>
        <translation>Invalid order price</translation>
    </message>
    <message>
        <source>Invalid order type: only can place stop order when closing position</source>
        <translation>Invalid order type: only can place stop order when closing position</translation>
    </message>
    <message>
        <source>Invalid quantity</source>
        <translation>Invalid quantity</translation>
    </message>
    <message>
        <source>Invalid symbol image</source>
        <translation>Invalid symbol image</translation>
    </message>
    <message>
        <source>Lotsize of is zero</source>
        <translation>Lotsize of is zero</translation>
    </message>
    <message>
        <source>Market is closed</source>
        <translation>Market is closed</translation>
    </message>
    <message>
        <source>Market is not open</source>
        <translation>Market is not open</translation>
    </message>
    <message>
        <source>Miss Order number</source>
        <translation>Miss Order number</translation>
    </message>
    <message>
        <source>Order Amount over Transaction Limit</source>
        <translation>Order Amount over Transaction Limit</translation>
    </message>
    <message>
        <source>Order Validation Error</source>
        <translation>Order Validation Error</translation>
    </message>
    <message>
        <source>Order amendment is blocked in current market status</source>
        <translation>Order amendment is blocked in current market status</translation>
    </message>
    <message>
        <source>Order amount is over the warning limit</source>
        <translation>Order amount is over the warning limit</translation>
    </message>
    <message>
        <source>Order exceed max lot limit</source>
        <translation>Order exceed max lot limit</translation>
    </message>
    <message>
        <source>Order is cancelled</source>
        <translation>Order is cancelled</translation>
    </message>
    <message>
        <source>Order is filled</source>
        <translation>Order is filled</translation>
    </message>
    <message>
        <source>Order is not activity</source>
        <translation>Order is not activity</translation>
    </message>
    <message>
        <source>Order is not queueing</source>
        <translation>Order is not queueing</translation>
    </message>
    <message>
        <source>Order not outstanding</source>
        <translation>Order not outstanding</translation>
    </message>
    <message>
        <source>Order over upfront ratio</source>
        <translation>Order over upfront ratio</translation>
    </message>
    <message>
        <source>Order passed last trading date</source>
        <translation>Order passed last trading date</translation>
    </message>
    <message>
        <source>Order quantity over max allowed quantity</source>
        <translation>Order quantity over max allowed quantity</translation>
    </message>
    <message>
        <source>Order quantity over max lots</source>
        <translation>Order quantity over max lots</translation>
    </message>
    <message>
        <source>Order size is odd lot</source>
        <translation>Order size is odd lot</translation>
    </message>
    <message>
        <source>Password checking failed</source>
        <translation>Password checking failed</translation>
    </message>
    <message>
        <source>Please specify Buy or Sell</source>
        <translation>Please specify Buy or Sell</translation>
    </message>
    <message>
        <source>Please specify Open or Close</source>
        <translation>Please specify Open or Close</translation>
    </message>
    <message>
        <source>Please specify quantity</source>
        <translation>Please specify quantity</translation>
    </message>
    <message>
        <source>Previous change/cancel still pending, please RESET order</source>
        <translation>Previous change/cancel still pending, please RESET order</translation>
    </message>
    <message>
        <source>Price is not at spread level</source>
        <translation>Price is not at spread level</translation>
    </message>
    <message>
        <source>Product is not valid</source>
        <translation>Product is not valid</translation>
    </message>
    <message>
        <source>Product price is preparing</source>
        <translation>Product price is preparing</translation>
    </message>
    <message>
        <source>Query executing error</source>
        <translation>Query executing error</translation>
    </message>
    <message>
        <source>Remote verify timeout</source>
        <translation>Remote verify timeout</translation>
    </message>
    <message>
        <source>Requested Custom Query is not defined</source>
        <translation>Requested Custom Query is not defined</translation>
    </message>
    <message>
        <source>Required record not found</source>
        <translation>Required record not found</translation>
    </message>
    <message>
        <source>Security can be sold only</source>
        <translation>Security can be sold only</translation>
    </message>
    <message>
        <source>Session Terminated due to verify retry failed</source>
        <translation>Session Terminated due to verify retry failed</translation>
    </message>
    <message>
        <source>Settle instruction failed</source>
        <translation>Settle instruction failed</translation>
    </message>
    <message>
        <source>Stop price invalid</source>
        <translation>Stop price invalid</translation>
    </message>
    <message>
        <source>Symbol is suspended by exchange</source>
        <translation>Symbol is suspended by exchange</translation>
    </message>
    <message>
        <source>Symbol status changed to day closed</source>
        <translation>Symbol status changed to day closed</translation>
    </message>
    <message>
        <source>The backup ssm is expired</source>
        <translation>The backup ssm is expired</translation>
    </message>
    <message>
        <source>The counterpart ssm exist</source>
        <translation>The counterpart ssm exist</translation>
    </message>
    <message>
        <source>The counterpart ssm is not avaliable for any reason</source>
        <translation>The counterpart ssm is not avaliable for any reason</translation>
    </message>
    <message>
        <source>The ssm is waiting counterpart&apos;s response</source>
        <translation>The ssm is waiting counterpart&apos;s response</translation>
    </message>
    <message>
        <source>The version is not supported, please download the latest version</source>
        <translation>The version is not supported, please download the latest version</translation>
    </message>
    <message>
        <source>This change is not valid</source>
        <translation>This change is not valid</translation>
    </message>
    <message>
        <source>Total net-buy-limit exceeded</source>
        <translation>Total net-buy-limit exceeded</translation>
    </message>
    <message>
        <source>Trading limit is not enough</source>
        <translation>Trading limit is not enough</translation>
    </message>
    <message>
        <source>Trading password verification failed</source>
        <translation>Trading password verification failed</translation>
    </message>
    <message>
        <source>Trigger order has been rejected</source>
        <translation>Trigger order has been rejected</translation>
    </message>
    <message>
        <source>User cannot trade this product</source>
        <translation>User cannot trade this product</translation>
    </message>
    <message>
        <source>User is inactive</source>
        <translation>User is inactive</translation>
    </message>
    <message>
        <source>User is suspended</source>
        <translation>User is suspended</translation>
    </message>
    <message>
        <source>User is suspended for channel of this exchange</source>
        <translation>User is suspended for channel of this exchange</translation>
    </message>
    <message>
        <source>User is suspended for channel of this product</source>
        <translation>User is suspended for channel of this product</translation>
    </message>
    <message>
        <source>User is suspended via channel</source>
        <translation>User is suspended via channel</translation>
    </message>
    <message>
        <source>User logout normally</source>
        <translation>User logout normally</translation>
    </message>
    <message>
        <source>Verification duplicated</source>
        <translation>Verification duplicated</translation>
    </message>
    <message>
        <source>Verification required</source>
        <translation>Verification required</translation>
    </message>
</context>
<context>
    <name>TAEAlerter</name>
    <message>
        <source>Error </source>
        <translation>Error </translation>
    </message>
</context>
<context>
    <name>TAccountEdit</name>
    <message>
        <source>Account Invalid.</source>
        <translation>Account Invalid.</translation>
    </message>
    <message>
        <source>Member Invalid.</source>
        <translation>Member Invalid.</translation>
    </message>
</context>
<context>
    <name>TAccountInfoRows</name>
    <message>
        <source>Aggregated</source>
        <translation>Aggregated</translation>
    </message>
    <message>
        <source>All</source>
        <translation>All</translation>
    </message>
    <message>
        <source>Analysis</source>
        <translation>Analysis</translation>
    </message>
    <message>
        <source>AvailTransLimit</source>
        <translation>AvailTransLimit</translation>
    </message>
    <message>
        <source>BOD TL</source>
        <translation>BOD TL</translation>
    </message>
    <message>
        <source>BODCashBal</source>
        <translation>BODCashBal</translation>
    </message>
    <message>
        <source>BODTradeLimit</source>
        <translation>BODTradeLimit</translation>
    </message>
    <message>
        <source>Cash in/out</source>
        <translation>Cash in/out</translation>
    </message>
    <message>
        <source>CashBal</source>
        <translation>CashBal</translation>
    </message>
    <message>
        <source>Charges</source>
        <translation>Charges</translation>
    </message>
    <message>
        <source>Credit Limit</source>
        <translation>Credit Limit</translation>
    </message>
    <message>
        <source>CutLossValue</source>
        <translation>CutLossValue</translation>
    </message>
    <message>
        <source>Data Sync Time</source>
        <translation>Data Sync Time</translation>
    </message>
    <message>
        <source>Day Trade Margin</source>
        <translation>Day Trade Margin</translation>
    </message>
    <message>
        <source>FCLimit</source>
        <translation>FCLimit</translation>
    </message>
    <message>
        <source>Floating PL</source>
        <translation>Floating PL</translation>
    </message>
    <message>
        <source>Frozen charges</source>
        <translation>Frozen charges</translation>
    </message>
    <message>
        <source>Frozen margin</source>
        <translation>Frozen margin</translation>
    </message>
    <message>
        <source>I.LotLimit</source>
        <translation>I.LotLimit</translation>
    </message>
    <message>
        <source>I.Margin</source>
        <translation>I.Margin</translation>
    </message>
    <message>
        <source>InitTransLimit</source>
        <translation>InitTransLimit</translation>
    </message>
    <message>
        <source>Initial Trading Limit (Internet)</source>
        <translation>Initial Trading Limit (Internet)</translation>
    </message>
    <message>
        <source>Interest</source>
        <translation>Interest</translation>
    </message>
    <message>
        <source>Internet</source>
        <translation>Internet</translation>
    </message>
    <message>
        <source>M.Margin</source>
        <translation>M.Margin</translation>
    </message>
    <message>
        <source>Maintenance margin</source>
        <translation>Maintenance margin</translation>
    </message>
    <message>
        <source>Margin Class</source>
        <translation>Margin Class</translation>
    </message>
    <message>
        <source>Margin Level</source>
        <translation>Margin Level</translation>
    </message>
    <message>
        <source>Max Risk Value</source>
        <translation>Max Risk Value</translation>
    </message>
    <message>
        <source>Mobile</source>
        <translation>Mobile</translation>
    </message>
    <message>
        <source>NAV</source>
        <translation>NAV</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Net Equity</source>
        <translation>Net Equity</translation>
    </message>
    <message>
        <source>Net equity</source>
        <translation>Net equity</translation>
    </message>
    <message>
        <source>Online Status</source>
        <translation>Online Status</translation>
    </message>
    <message>
        <source>P&amp;L</source>
        <translation>P&amp;L</translation>
    </message>
    <message>
        <source>Period</source>
        <translation>Period</translation>
    </message>
    <message>
        <source>Realize PL</source>
        <translation>Realize PL</translation>
    </message>
    <message>
        <source>Risk ratio</source>
        <translation>Risk ratio</translation>
    </message>
    <message>
        <source>Sur+/M.Call</source>
        <translation>Sur+/M.Call</translation>
    </message>
    <message>
        <source>Total Charges</source>
        <translation>Total Charges</translation>
    </message>
    <message>
        <source>Total PL</source>
        <translation>Total PL</translation>
    </message>
    <message>
        <source>TradeLimit</source>
        <translation>TradeLimit</translation>
    </message>
    <message>
        <source>Trading Limit (Internet)</source>
        <translation>Trading Limit (Internet)</translation>
    </message>
    <message>
        <source>Trading limit</source>
        <translation>Trading limit</translation>
    </message>
    <message>
        <source>U.LotLimit</source>
        <translation>U.LotLimit</translation>
    </message>
    <message>
        <source>UserID</source>
        <translation>UserID</translation>
    </message>
    <message>
        <source>Voucher</source>
        <translation>Voucher</translation>
    </message>
    <message>
        <source>Withdrawable Amount</source>
        <translation>Withdrawable Amount</translation>
    </message>
</context>
<context>
    <name>TAccountListView</name>
    <message>
        <source>Account Explorer</source>
        <translation>Account Explorer</translation>
    </message>
    <message>
        <source>Account Shortcut</source>
        <translation>Account Shortcut</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Remove</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Search</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>Update</translation>
    </message>
    <message>
        <source>User</source>
        <translation>User</translation>
    </message>
    <message>
        <source>Account ID</source>
        <translation>Account ID</translation>
    </message>
    <message>
        <source>English Name</source>
        <translation>English Name</translation>
    </message>
    <message>
        <source>Chinese Name</source>
        <translation>Chinese Name</translation>
    </message>
    <message>
        <source>Client ID</source>
        <translation>Client ID</translation>
    </message>
    <message>
        <source>Day Phone</source>
        <translation>Day Phone</translation>
    </message>
    <message>
        <source>Home Phone</source>
        <translation>Home Phone</translation>
    </message>
    <message>
        <source>Mobile</source>
        <translation>Mobile</translation>
    </message>
    <message>
        <source>Fax</source>
        <translation>Fax</translation>
    </message>
    <message>
        <source>ID</source>
        <translation>ID</translation>
    </message>
    <message>
        <source>Shortcut</source>
        <translation>Shortcut</translation>
    </message>
    <message>
        <source>Account Selected</source>
        <translation>Account Selected</translation>
    </message>
    <message>
        <source>None</source>
        <translation>None</translation>
    </message>
</context>
<context>
    <name>TAlerter</name>
    <message>
        <source>%1 alerts:</source>
        <translation>%1 alerts:</translation>
    </message>
    <message>
        <source>... and %1 more</source>
        <translation>... and %1 more</translation>
    </message>
    <message>
        <source>Order </source>
        <translation>Order </translation>
    </message>
    <message>
        <source>Order Error:</source>
        <translation>Order Error:</translation>
    </message>
    <message>
        <source>Settlement message: </source>
        <translation>Settlement message: </translation>
    </message>
</context>
<context>
    <name>TChgNameFrm</name>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>New Name :</source>
        <translation>New Name :</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Old Name :</source>
        <translation>Old Name :</translation>
    </message>
    <message>
        <source>Please enter a valid name</source>
        <translation>Please enter a valid name</translation>
    </message>
    <message>
        <source>Please input a new name</source>
        <translation>Please input a new name</translation>
    </message>
    <message>
        <source>The name should be within 40 characters.</source>
        <translation>The name should be within 40 characters.</translation>
    </message>
</context>
<context>
    <name>TCustomAcctGrpView</name>
    <message>
        <source>Access do not allow: %1!</source>
        <translation>Access do not allow: %1!</translation>
    </message>
    <message>
        <source>Account %1 is in the group!</source>
        <translation>Account %1 is in the group!</translation>
    </message>
    <message>
        <source>Account group %1 is null!</source>
        <translation>Account group %1 is null!</translation>
    </message>
    <message>
        <source>Add to group</source>
        <translation>Add to group</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Clear all</source>
        <translation>Clear all</translation>
    </message>
    <message>
        <source>Custom Account Group</source>
        <translation>Custom Account Group</translation>
    </message>
    <message>
        <source>Duplicate account group ID! Please change the group ID: %1.</source>
        <translation>Duplicate account group ID! Please change the group ID: %1.</translation>
    </message>
    <message>
        <source>Group does not exist or amount of account is 0</source>
        <translation>Group does not exist or amount of account is 0</translation>
    </message>
    <message>
        <source>Load account group file failed: %1!</source>
        <translation>Load account group file failed: %1!</translation>
    </message>
    <message>
        <source>Load from file</source>
        <translation>Load from file</translation>
    </message>
    <message>
        <source>New Group</source>
        <translation>New Group</translation>
    </message>
    <message>
        <source>Remove from group</source>
        <translation>Remove from group</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Save account group file failed: %1!</source>
        <translation>Save account group file failed: %1!</translation>
    </message>
    <message>
        <source>Save account group file success: %1!</source>
        <translation>Save account group file success: %1!</translation>
    </message>
    <message>
        <source>Save as...</source>
        <translation>Save as...</translation>
    </message>
    <message>
        <source>Select</source>
        <translation>Select</translation>
    </message>
</context>
<context>
    <name>TCustomColForm</name>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Custom Column List</source>
        <translation>Custom Column List</translation>
    </message>
    <message>
        <source>Customize Column</source>
        <translation>Customize Column</translation>
    </message>
    <message>
        <source>Default Column List</source>
        <translation>Default Column List</translation>
    </message>
    <message>
        <source>Down</source>
        <translation>Down</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Up</source>
        <translation>Up</translation>
    </message>
</context>
<context>
    <name>TCustomPageCtrlFrm</name>
    <message>
        <source>+ New</source>
        <translation>+ New</translation>
    </message>
    <message>
        <source>Delete Other Tabs</source>
        <translation>Delete Other Tabs</translation>
    </message>
    <message>
        <source>Delete Tab</source>
        <translation>Delete Tab</translation>
    </message>
    <message>
        <source>Font</source>
        <translation>Font</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>New Tab</source>
        <translation>New Tab</translation>
    </message>
    <message>
        <source>Rename</source>
        <translation>Rename</translation>
    </message>
    <message>
        <source>The name has been used</source>
        <translation>The name has been used</translation>
    </message>
</context>
<context>
    <name>TErrorStr</name>
    <message>
        <source>Account is used again</source>
        <translation>Account is used again</translation>
    </message>
    <message>
        <source>Account not specified</source>
        <translation>Account not specified</translation>
    </message>
    <message>
        <source>Cannot change INAC order</source>
        <translation>Cannot change INAC order</translation>
    </message>
    <message>
        <source>Change order failed.  Trying to cancel order.  Please inactivate order if it fails</source>
        <translation>Change order failed.  Trying to cancel order.  Please inactivate order if it fails</translation>
    </message>
    <message>
        <source>DDS disconnected</source>
        <translation>DDS disconnected</translation>
    </message>
    <message>
        <source>Exchange Order not replied</source>
        <translation>Exchange Order not replied</translation>
    </message>
    <message>
        <source>ITS disconnected</source>
        <translation>ITS disconnected</translation>
    </message>
    <message>
        <source>Lotsize of is zero</source>
        <translation>Lotsize of is zero</translation>
    </message>
    <message>
        <source>Please specify Buy or Sell</source>
        <translation>Please specify Buy or Sell</translation>
    </message>
    <message>
        <source>Please specify symbol of security</source>
        <translation>Please specify symbol of security</translation>
    </message>
    <message>
        <source>Previous Change/Cancel still pending. Please RESET order</source>
        <translation>Previous Change/Cancel still pending. Please RESET order</translation>
    </message>
    <message>
        <source>Price is not at spread level</source>
        <translation>Price is not at spread level</translation>
    </message>
    <message>
        <source>Quantity must be lotsize multiple</source>
        <translation>Quantity must be lotsize multiple</translation>
    </message>
    <message>
        <source>Session is stopped</source>
        <translation>Session is stopped</translation>
    </message>
</context>
<context>
    <name>TFormMain</name>
    <message>
        <source>Exit</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>File</source>
        <translation>File</translation>
    </message>
    <message>
        <source>ZORVAL Trading System</source>
        <translation>ZORVAL Trading System</translation>
    </message>
    <message>
        <source>Loading spread (%1) error. Reset order input spread size to 1.</source>
        <translation>Loading spread (%1) error. Reset order input spread size to 1.</translation>
    </message>
</context>
<context>
    <name>TLoginSession</name>
    <message>
        <source>Cannot find section %1 in configuration file</source>
        <translation>Cannot find section %1 in configuration file</translation>
    </message>
</context>
<context>
    <name>TMarginActionControl</name>
    <message>
        <source>Currency : %s</source>
        <translation>Currency : %s</translation>
    </message>
    <message>
        <source>Order :  %d&#13;
Symbol : %s&#13;
Qty : %s&#13;
Price : %s&#13;
Side : %s&#13;
</source>
        <translation>Order :  %d&#13;
Symbol : %s&#13;
Qty : %s&#13;
Price : %s&#13;
Side : %s&#13;
</translation>
    </message>
</context>
<context>
    <name>TMsgForm</name>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Chinese</source>
        <translation>Chinese</translation>
    </message>
    <message>
        <source>English</source>
        <translation>English</translation>
    </message>
    <message>
        <source>HalvexSys Trading System</source>
        <translation>HalvexSys Trading System</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Language</translation>
    </message>
    <message>
        <source>Submit as shortsell</source>
        <translation>Submit as shortsell</translation>
    </message>
    <message>
        <source>Submit for approval</source>
        <translation>Submit for approval</translation>
    </message>
</context>
<context>
    <name>TMsgSenderControl</name>
    <message>
        <source>Connection failure, place/amend/cancel of orders are blocked.  Print order book, log out Halvex and wait until system service&apos;s advise</source>
        <translation>Connection failure, place/amend/cancel of orders are blocked.  Print order book, log out Halvex and wait until system service&apos;s advise</translation>
    </message>
    <message>
        <source>Error:Cannot place order at the moment. Please try again later after host status resumes normal.</source>
        <translation>Error:Cannot place order at the moment. Please try again later after host status resumes normal.</translation>
    </message>
</context>
<context>
    <name>TMultiSortView</name>
    <message>
        <source>&lt;&lt;</source>
        <translation>&lt;&lt;</translation>
    </message>
    <message>
        <source>&gt;&gt;</source>
        <translation>&gt;&gt;</translation>
    </message>
    <message>
        <source>Ascending</source>
        <translation>Ascending</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Descending</source>
        <translation>Descending</translation>
    </message>
    <message>
        <source>Down</source>
        <translation>Down</translation>
    </message>
    <message>
        <source>Multiple Sort</source>
        <translation>Multiple Sort</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Order Book List:</source>
        <translation>Order Book List:</translation>
    </message>
    <message>
        <source>Quick Sort</source>
        <translation>Quick Sort</translation>
    </message>
    <message>
        <source>Sort</source>
        <translation>Sort</translation>
    </message>
    <message>
        <source>Sort List:</source>
        <translation>Sort List:</translation>
    </message>
    <message>
        <source>Up</source>
        <translation>Up</translation>
    </message>
</context>
<context>
    <name>TNetworkTest</name>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Network Delay(ms)</source>
        <translation>Network Delay(ms)</translation>
    </message>
    <message>
        <source>Network Test</source>
        <translation>Network Test</translation>
    </message>
    <message>
        <source>Region</source>
        <translation>Region</translation>
    </message>
    <message>
        <source>Server</source>
        <translation>Server</translation>
    </message>
    <message>
        <source>Submit</source>
        <translation>Submit</translation>
    </message>
</context>
<context>
    <name>TNewViewSelFrm</name>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Grid View</source>
        <translation>Grid View</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Please select view type</source>
        <translation>Please select view type</translation>
    </message>
    <message>
        <source>Tree View</source>
        <translation>Tree View</translation>
    </message>
    <message>
        <source>View Type</source>
        <translation>View Type</translation>
    </message>
</context>
<context>
    <name>TOpenCloseSelect</name>
    <message>
        <source>Close</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Close Today</source>
        <translation>Close Today</translation>
    </message>
    <message>
        <source>Not Specify</source>
        <translation>Not Specify</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Open</translation>
    </message>
</context>
<context>
    <name>TOrderActionControl</name>
    <message>
        <source>BUY</source>
        <translation>BUY</translation>
    </message>
    <message>
        <source>Better price warning! Are you sure to place the order?</source>
        <translation>Better price warning! Are you sure to place the order?</translation>
    </message>
    <message>
        <source>Can not change/cancel order placed by master account</source>
        <translation>Can not change/cancel order placed by master account</translation>
    </message>
    <message>
        <source>Change all orders reference?</source>
        <translation>Change all orders reference?</translation>
    </message>
    <message>
        <source>Change all the Orders by one spread down?</source>
        <translation>Change all the Orders by one spread down?</translation>
    </message>
    <message>
        <source>Change all the Orders by one spread up?</source>
        <translation>Change all the Orders by one spread up?</translation>
    </message>
    <message>
        <source>Change failed,minimum quantity:%1</source>
        <translation>Change failed,minimum quantity:%1</translation>
    </message>
    <message>
        <source>Close order for [%s] has no price, order is not sent.</source>
        <translation>Close order for [%s] has no price, order is not sent.</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>Confirm</translation>
    </message>
    <message>
        <source>DEPOSIT</source>
        <translation>DEPOSIT</translation>
    </message>
    <message>
        <source>Order price deviation for [%s ] is more than %s. Order is rejected.</source>
        <translation>Order price deviation for [%s ] is more than %s. Order is rejected.</translation>
    </message>
    <message>
        <source>Order price deviation for [%s] is beyond [%s] of spread.Please press [Yes] to continue,press [Cancel] to cancel.</source>
        <translation>Order price deviation for [%s] is beyond [%s] of spread.Please press [Yes] to continue,press [Cancel] to cancel.</translation>
    </message>
    <message>
        <source>Order price deviation for [%s] is more than [%s] of spread.Please press [Yes] to continue,press [Cancel] to cancel.</source>
        <translation>Order price deviation for [%s] is more than [%s] of spread.Please press [Yes] to continue,press [Cancel] to cancel.</translation>
    </message>
    <message>
        <source>Order price deviation rate for [%s] is more than %s %%. Order is rejected.</source>
        <translation>Order price deviation rate for [%s] is more than %s %%. Order is rejected.</translation>
    </message>
    <message>
        <source>Order size for [%s] is more than %d,Press OK to confirm.</source>
        <translation>Order size for [%s] is more than %d,Press OK to confirm.</translation>
    </message>
    <message>
        <source>Order size for [%s] is over the max quantity %d, order is rejected.</source>
        <translation>Order size for [%s] is over the max quantity %d, order is rejected.</translation>
    </message>
    <message>
        <source>Place these orders:&#13;
</source>
        <translation>Place these orders:&#13;
</translation>
    </message>
    <message>
        <source>Place this order?</source>
        <translation>Place this order?</translation>
    </message>
    <message>
        <source>Reverse all the Orders?</source>
        <translation>Reverse all the Orders?</translation>
    </message>
    <message>
        <source>SELL</source>
        <translation>SELL</translation>
    </message>
    <message>
        <source>Split order into %d Open and %d Close?</source>
        <translation>Split order into %d Open and %d Close?</translation>
    </message>
    <message>
        <source>Trader can not operate parent order[%1]</source>
        <translation>Trader can not operate parent order[%1]</translation>
    </message>
    <message>
        <source>WITHDRAW</source>
        <translation>WITHDRAW</translation>
    </message>
    <message>
        <source>You are not the trader for order[%1],Please contact the trader.</source>
        <translation>You are not the trader for order[%1],Please contact the trader.</translation>
    </message>
    <message>
        <source>You cannot access this level of order,Please contact your Dealer.&#13;
Order(s):%1</source>
        <translation>You cannot access this level of order,Please contact your Dealer.&#13;
Order(s):%1</translation>
    </message>
    <message>
        <source>does not support AO order</source>
        <translation>does not support AO order</translation>
    </message>
    <message>
        <source>exchange &lt;%s&gt; </source>
        <translation>exchange &lt;%s&gt; </translation>
    </message>
    <message>
        <source>that a row is not selected</source>
        <translation>that a row is not selected</translation>
    </message>
</context>
<context>
    <name>TOrderBookBaseView</name>
    <message>
        <source>Pending Canc</source>
        <translation>Pending Canc</translation>
    </message>
    <message>
        <source>User - </source>
        <translation>User - </translation>
    </message>
    <message>
        <source>- No Account Info Available</source>
        <translation>- No Account Info Available</translation>
    </message>
</context>
<context>
    <name>TOrderBookCells</name>
    <message>
        <source>Accepted Order</source>
        <translation>Accepted Order</translation>
    </message>
    <message>
        <source>Adjust hedge account position</source>
        <translation>Adjust hedge account position</translation>
    </message>
    <message>
        <source>Adjust senior member cash</source>
        <translation>Adjust senior member cash</translation>
    </message>
    <message>
        <source>Adjust senior member position</source>
        <translation>Adjust senior member position</translation>
    </message>
    <message>
        <source>Adjust trading account cash</source>
        <translation>Adjust trading account cash</translation>
    </message>
    <message>
        <source>Adjust trading account position</source>
        <translation>Adjust trading account position</translation>
    </message>
    <message>
        <source>Cash Adjustment(+)</source>
        <translation>Cash Adjustment(+)</translation>
    </message>
    <message>
        <source>Cash Adjustment(-)</source>
        <translation>Cash Adjustment(-)</translation>
    </message>
    <message>
        <source>Cash In</source>
        <translation>Cash In</translation>
    </message>
    <message>
        <source>Cash Out</source>
        <translation>Cash Out</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Cut Loss Close</source>
        <translation>Cut Loss Close</translation>
    </message>
    <message>
        <source>Deposit</source>
        <translation>Deposit</translation>
    </message>
    <message>
        <source>Force Close</source>
        <translation>Force Close</translation>
    </message>
    <message>
        <source>Hedge Order</source>
        <translation>Hedge Order</translation>
    </message>
    <message>
        <source>Limit Order</source>
        <translation>Limit Order</translation>
    </message>
    <message>
        <source>Market Order</source>
        <translation>Market Order</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>Position Adjustment</source>
        <translation>Position Adjustment</translation>
    </message>
    <message>
        <source>Stop Gain</source>
        <translation>Stop Gain</translation>
    </message>
    <message>
        <source>Stop Loss</source>
        <translation>Stop Loss</translation>
    </message>
    <message>
        <source>Stop Order</source>
        <translation>Stop Order</translation>
    </message>
    <message>
        <source>Trace Order</source>
        <translation>Trace Order</translation>
    </message>
    <message>
        <source>Trail Gain</source>
        <translation>Trail Gain</translation>
    </message>
    <message>
        <source>Trail Loss</source>
        <translation>Trail Loss</translation>
    </message>
    <message>
        <source>Trail Stop</source>
        <translation>Trail Stop</translation>
    </message>
    <message>
        <source>Withdraw</source>
        <translation>Withdraw</translation>
    </message>
</context>
<context>
    <name>TOrderBookContainer</name>
    <message>
        <source>+</source>
        <translation>+</translation>
    </message>
    <message>
        <source>-</source>
        <translation>-</translation>
    </message>
    <message>
        <source>Default </source>
        <translation>Default </translation>
    </message>
    <message>
        <source>Delete current view</source>
        <translation>Delete current view</translation>
    </message>
    <message>
        <source>Expand/Collapse</source>
        <translation>Expand/Collapse</translation>
    </message>
    <message>
        <source>Grid</source>
        <translation>Grid</translation>
    </message>
    <message>
        <source>Multiple Sort</source>
        <translation>Multiple Sort</translation>
    </message>
    <message>
        <source>N</source>
        <translation>N</translation>
    </message>
    <message>
        <source>New View</source>
        <translation>New View</translation>
    </message>
    <message>
        <source>P</source>
        <translation>P</translation>
    </message>
    <message>
        <source>Please choose a different name.</source>
        <translation>Please choose a different name.</translation>
    </message>
    <message>
        <source>Press Enter to edit</source>
        <translation>Press Enter to edit</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Print</translation>
    </message>
    <message>
        <source>S</source>
        <translation>S</translation>
    </message>
    <message>
        <source>Tree</source>
        <translation>Tree</translation>
    </message>
    <message>
        <source>View with the same name has already existed.</source>
        <translation>View with the same name has already existed.</translation>
    </message>
    <message>
        <source>You must have at least one view.</source>
        <translation>You must have at least one view.</translation>
    </message>
</context>
<context>
    <name>TOrderBookContainerPro</name>
    <message>
        <source>ACT</source>
        <translation>ACT</translation>
    </message>
    <message>
        <source>ACT ALL</source>
        <translation>ACT ALL</translation>
    </message>
    <message>
        <source>ALLOCATE</source>
        <translation>ALLOCATE</translation>
    </message>
    <message>
        <source>APPROVE</source>
        <translation>APPROVE</translation>
    </message>
    <message>
        <source>CHANGE</source>
        <translation>CHANGE</translation>
    </message>
    <message>
        <source>CONFIRM</source>
        <translation>CONFIRM</translation>
    </message>
    <message>
        <source>CXL</source>
        <translation>CXL</translation>
    </message>
    <message>
        <source>CXL ALL</source>
        <translation>CXL ALL</translation>
    </message>
    <message>
        <source>INAC</source>
        <translation>INAC</translation>
    </message>
    <message>
        <source>INAC ALL</source>
        <translation>INAC ALL</translation>
    </message>
    <message>
        <source>REJECT</source>
        <translation>REJECT</translation>
    </message>
    <message>
        <source>RELOAD</source>
        <translation>RELOAD</translation>
    </message>
    <message>
        <source>RESET</source>
        <translation>RESET</translation>
    </message>
    <message>
        <source>TRANSFER</source>
        <translation>TRANSFER</translation>
    </message>
    <message>
        <source>WORK</source>
        <translation>WORK</translation>
    </message>
</context>
<context>
    <name>TOrderBookFlyTreeView</name>
    <message>
        <source>A/C</source>
        <translation>A/C</translation>
    </message>
    <message>
        <source>ALLOC</source>
        <translation>ALLOC</translation>
    </message>
    <message>
        <source>APPR</source>
        <translation>APPR</translation>
    </message>
    <message>
        <source>APPR ID</source>
        <translation>APPR ID</translation>
    </message>
    <message>
        <source>Account</source>
        <translation>Account</translation>
    </message>
    <message>
        <source>B/S</source>
        <translation>B/S</translation>
    </message>
    <message>
        <source>Buy</source>
        <translation>Buy</translation>
    </message>
    <message>
        <source>Can not do To PTA Action,Order[%1] status is not filled!</source>
        <translation>Can not do To PTA Action,Order[%1] status is not filled!</translation>
    </message>
    <message>
        <source>Can not miss the %1 column!</source>
        <translation>Can not miss the %1 column!</translation>
    </message>
    <message>
        <source>Can not open file!</source>
        <translation>Can not open file!</translation>
    </message>
    <message>
        <source>Can not write file!</source>
        <translation>Can not write file!</translation>
    </message>
    <message>
        <source>Canc</source>
        <translation>Canc</translation>
    </message>
    <message>
        <source>Cash</source>
        <translation>Cash</translation>
    </message>
    <message>
        <source>Client</source>
        <translation>Client</translation>
    </message>
    <message>
        <source>Comp</source>
        <translation>Comp</translation>
    </message>
    <message>
        <source>Conf</source>
        <translation>Conf</translation>
    </message>
    <message>
        <source>D/W</source>
        <translation>D/W</translation>
    </message>
    <message>
        <source>DEST_BRK</source>
        <translation>DEST_BRK</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>EXE TIME</source>
        <translation>EXE TIME</translation>
    </message>
    <message>
        <source>Edit Message</source>
        <translation>Edit Message</translation>
    </message>
    <message>
        <source>Exchange</source>
        <translation>Exchange</translation>
    </message>
    <message>
        <source>Font</source>
        <translation>Font</translation>
    </message>
    <message>
        <source>Go</source>
        <translation>Go</translation>
    </message>
    <message>
        <source>Inac</source>
        <translation>Inac</translation>
    </message>
    <message>
        <source>Investor ID</source>
        <translation>Investor ID</translation>
    </message>
    <message>
        <source>Member</source>
        <translation>Member</translation>
    </message>
    <message>
        <source>More</source>
        <translation>More</translation>
    </message>
    <message>
        <source>Multiple orders are selected. Please correct your selection.</source>
        <translation>Multiple orders are selected. Please correct your selection.</translation>
    </message>
    <message>
        <source>ORDER_NO</source>
        <translation>ORDER_NO</translation>
    </message>
    <message>
        <source>Order</source>
        <translation>Order</translation>
    </message>
    <message>
        <source>Order No</source>
        <translation>Order No</translation>
    </message>
    <message>
        <source>PCXL</source>
        <translation>PCXL</translation>
    </message>
    <message>
        <source>Parent Order</source>
        <translation>Parent Order</translation>
    </message>
    <message>
        <source>Part</source>
        <translation>Part</translation>
    </message>
    <message>
        <source>Pend</source>
        <translation>Pend</translation>
    </message>
    <message>
        <source>Queu</source>
        <translation>Queu</translation>
    </message>
    <message>
        <source>REF_ID</source>
        <translation>REF_ID</translation>
    </message>
    <message>
        <source>REMARK</source>
        <translation>REMARK</translation>
    </message>
    <message>
        <source>Reje</source>
        <translation>Reje</translation>
    </message>
    <message>
        <source>Remarks</source>
        <translation>Remarks</translation>
    </message>
    <message>
        <source>SOURCE</source>
        <translation>SOURCE</translation>
    </message>
    <message>
        <source>STAT</source>
        <translation>STAT</translation>
    </message>
    <message>
        <source>SYMBOL</source>
        <translation>SYMBOL</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Search</translation>
    </message>
    <message>
        <source>Sell</source>
        <translation>Sell</translation>
    </message>
    <message>
        <source>Symbol</source>
        <translation>Symbol</translation>
    </message>
    <message>
        <source>The trade can not do Amend/Cancel MFTS Trade function with the current parent order status</source>
        <translation>The trade can not do Amend/Cancel MFTS Trade function with the current parent order status</translation>
    </message>
    <message>
        <source>Trade</source>
        <translation>Trade</translation>
    </message>
    <message>
        <source>Trade No</source>
        <translation>Trade No</translation>
    </message>
    <message>
        <source>Trade Price</source>
        <translation>Trade Price</translation>
    </message>
    <message>
        <source>Trade Qty</source>
        <translation>Trade Qty</translation>
    </message>
    <message>
        <source>Trade Status</source>
        <translation>Trade Status</translation>
    </message>
    <message>
        <source>USER</source>
        <translation>USER</translation>
    </message>
    <message>
        <source>User Message</source>
        <translation>User Message</translation>
    </message>
    <message>
        <source>that a row is not selected</source>
        <translation>that a row is not selected</translation>
    </message>
</context>
<context>
    <name>TOrderErrorMsgForm</name>
    <message>
        <source>Account : </source>
        <translation>Account : </translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>HalvexSys Trading System</source>
        <translation>HalvexSys Trading System</translation>
    </message>
    <message>
        <source>Order No : </source>
        <translation>Order No : </translation>
    </message>
    <message>
        <source>Status : </source>
        <translation>Status : </translation>
    </message>
    <message>
        <source>Symbol : </source>
        <translation>Symbol : </translation>
    </message>
</context>
<context>
    <name>TPlotvane</name>
    <message>
        <source>All Files (*)</source>
        <translation>All Files (*)</translation>
    </message>
    <message>
        <source>Analystical Indicators</source>
        <translation>Analystical Indicators</translation>
    </message>
    <message>
        <source>Background</source>
        <translation>Background</translation>
    </message>
    <message>
        <source>Border</source>
        <translation>Border</translation>
    </message>
    <message>
        <source>CCI</source>
        <translation>CCI</translation>
    </message>
    <message>
        <source>COR</source>
        <translation>COR</translation>
    </message>
    <message>
        <source>Candle</source>
        <translation>Candle</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Close Line</source>
        <translation>Close Line</translation>
    </message>
    <message>
        <source>DMI</source>
        <translation>DMI</translation>
    </message>
    <message>
        <source>DMS</source>
        <translation>DMS</translation>
    </message>
    <message>
        <source>DPO</source>
        <translation>DPO</translation>
    </message>
    <message>
        <source>Drawing Line</source>
        <translation>Drawing Line</translation>
    </message>
    <message>
        <source>Export Files(*.csv)</source>
        <translation>Export Files(*.csv)</translation>
    </message>
    <message>
        <source>Font</source>
        <translation>Font</translation>
    </message>
    <message>
        <source>Function 1</source>
        <translation>Function 1</translation>
    </message>
    <message>
        <source>Function 2</source>
        <translation>Function 2</translation>
    </message>
    <message>
        <source>Function 3</source>
        <translation>Function 3</translation>
    </message>
    <message>
        <source>KDJ</source>
        <translation>KDJ</translation>
    </message>
    <message>
        <source>Line</source>
        <translation>Line</translation>
    </message>
    <message>
        <source>MACD</source>
        <translation>MACD</translation>
    </message>
    <message>
        <source>MTM</source>
        <translation>MTM</translation>
    </message>
    <message>
        <source>Market Setting</source>
        <translation>Market Setting</translation>
    </message>
    <message>
        <source>OBV</source>
        <translation>OBV</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>Positive Candle</source>
        <translation>Positive Candle</translation>
    </message>
    <message>
        <source>Preference</source>
        <translation>Preference</translation>
    </message>
    <message>
        <source>RI</source>
        <translation>RI</translation>
    </message>
    <message>
        <source>ROC</source>
        <translation>ROC</translation>
    </message>
    <message>
        <source>RSI</source>
        <translation>RSI</translation>
    </message>
    <message>
        <source>STC</source>
        <translation>STC</translation>
    </message>
    <message>
        <source>Session %1</source>
        <translation>Session %1</translation>
    </message>
    <message>
        <source>Stick</source>
        <translation>Stick</translation>
    </message>
    <message>
        <source>Tick Line</source>
        <translation>Tick Line</translation>
    </message>
    <message>
        <source>Trading Session</source>
        <translation>Trading Session</translation>
    </message>
    <message>
        <source>VOL</source>
        <translation>VOL</translation>
    </message>
    <message>
        <source>Volume</source>
        <translation>Volume</translation>
    </message>
    <message>
        <source>Walliams %R</source>
        <translation>Walliams %R</translation>
    </message>
</context>
<context>
    <name>TPopUpOrderCompletedForm</name>
    <message>
        <source>  Pop Up Order Complete Message</source>
        <translation>  Pop Up Order Complete Message</translation>
    </message>
    <message>
        <source>Average Price</source>
        <translation>Average Price</translation>
    </message>
    <message>
        <source>Filled Quantity</source>
        <translation>Filled Quantity</translation>
    </message>
    <message>
        <source>Fills</source>
        <translation>Fills</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Price</source>
        <translation>Price</translation>
    </message>
    <message>
        <source>Quantity</source>
        <translation>Quantity</translation>
    </message>
    <message>
        <source>Side</source>
        <translation>Side</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Time</translation>
    </message>
</context>
<context>
    <name>TPositionMonModel</name>
    <message>
        <source>It is a special symbol unkown by TOLV system</source>
        <translation>It is a special symbol unkown by TOLV system</translation>
    </message>
</context>
<context>
    <name>TPriceEntryEdit</name>
    <message>
        <source>Input price value invalid!</source>
        <translation>Input price value invalid!</translation>
    </message>
    <message>
        <source>System Alert</source>
        <translation>System Alert</translation>
    </message>
</context>
<context>
    <name>TQuickSearch</name>
    <message>
        <source>No Matching Record.</source>
        <translation>No Matching Record.</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Search</translation>
    </message>
    <message>
        <source>Search For</source>
        <translation>Search For</translation>
    </message>
    <message>
        <source>Search For What</source>
        <translation>Search For What</translation>
    </message>
</context>
<context>
    <name>TRV7MMAlertDetailEditorFrm</name>
    <message>
        <source>Alert Above</source>
        <translation>Alert Above</translation>
    </message>
    <message>
        <source>Alert Below</source>
        <translation>Alert Below</translation>
    </message>
    <message>
        <source>Mark the row for Delete Row</source>
        <translation>Mark the row for Delete Row</translation>
    </message>
    <message>
        <source>Please choose alert below or above first!</source>
        <translation>Please choose alert below or above first!</translation>
    </message>
    <message>
        <source>Value is not allow!</source>
        <translation>Value is not allow!</translation>
    </message>
</context>
<context>
    <name>TRV7OrderTypesComboBox</name>
    <message>
        <source>Close&amp;Reverse</source>
        <translation>Close&amp;Reverse</translation>
    </message>
    <message>
        <source>Day Order</source>
        <translation>Day Order</translation>
    </message>
    <message>
        <source>Limit Order</source>
        <translation>Limit Order</translation>
    </message>
    <message>
        <source>Market Order</source>
        <translation>Market Order</translation>
    </message>
    <message>
        <source>Position Adjustment</source>
        <translation>Position Adjustment</translation>
    </message>
    <message>
        <source>Stop Close</source>
        <translation>Stop Close</translation>
    </message>
    <message>
        <source>Trace Order</source>
        <translation>Trace Order</translation>
    </message>
    <message>
        <source>Trail Close</source>
        <translation>Trail Close</translation>
    </message>
    <message>
        <source>Trail Stop</source>
        <translation>Trail Stop</translation>
    </message>
</context>
<context>
    <name>TRV7PositionFrm</name>
    <message>
        <source>Futures</source>
        <translation>Futures</translation>
    </message>
    <message>
        <source>Position View</source>
        <translation>Position View</translation>
    </message>
    <message>
        <source>Save template failed</source>
        <translation>Save template failed</translation>
    </message>
    <message>
        <source>Save template successfully</source>
        <translation>Save template successfully</translation>
    </message>
    <message>
        <source>Stock</source>
        <translation>Stock</translation>
    </message>
</context>
<context>
    <name>TRejectOrder</name>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Chinese</source>
        <translation>Chinese</translation>
    </message>
    <message>
        <source>English</source>
        <translation>English</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Language</translation>
    </message>
    <message>
        <source>Order : %1
Account : %2
Symbol : %3</source>
        <translation>Order : %1
Account : %2
Symbol : %3</translation>
    </message>
    <message>
        <source>Reject</source>
        <translation>Reject</translation>
    </message>
    <message>
        <source>Reject Order Form</source>
        <translation>Reject Order Form</translation>
    </message>
</context>
<context>
    <name>TRemarkFrm</name>
    <message>
        <source>Approval Order Form</source>
        <translation>Approval Order Form</translation>
    </message>
    <message>
        <source>Approve</source>
        <translation>Approve</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Chinese</source>
        <translation>Chinese</translation>
    </message>
    <message>
        <source>English</source>
        <translation>English</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Language</translation>
    </message>
</context>
<context>
    <name>TRv7AccountInfoFrm</name>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Close</translation>
    </message>
    <message>
        <source>&amp;Refresh</source>
        <translation>&amp;Refresh</translation>
    </message>
    <message>
        <source>Account</source>
        <translation>Account</translation>
    </message>
    <message>
        <source>Account Info</source>
        <translation>Account Info</translation>
    </message>
    <message>
        <source>Customize Column</source>
        <translation>Customize Column</translation>
    </message>
    <message>
        <source>Font</source>
        <translation>Font</translation>
    </message>
</context>
<context>
    <name>TRv7AccountListViewFrm</name>
    <message>
        <source>&lt;</source>
        <translation>&lt;</translation>
    </message>
    <message>
        <source>&gt;</source>
        <translation>&gt;</translation>
    </message>
    <message>
        <source>&gt;|</source>
        <translation>&gt;|</translation>
    </message>
    <message>
        <source>Account ID</source>
        <translation>Account ID</translation>
    </message>
    <message>
        <source>Account Name</source>
        <translation>Account Name</translation>
    </message>
    <message>
        <source>Account Selected</source>
        <translation>Account Selected</translation>
    </message>
    <message>
        <source>Account Shortcut</source>
        <translation>Account Shortcut</translation>
    </message>
    <message>
        <source>Account Shortcut Setting</source>
        <translation>Account Shortcut Setting</translation>
    </message>
    <message>
        <source>Client ID</source>
        <translation>Client ID</translation>
    </message>
    <message>
        <source>Day Phone</source>
        <translation>Day Phone</translation>
    </message>
    <message>
        <source>Fax</source>
        <translation>Fax</translation>
    </message>
    <message>
        <source>Gender</source>
        <translation>Gender</translation>
    </message>
    <message>
        <source>Go</source>
        <translation>Go</translation>
    </message>
    <message>
        <source>Home Phone</source>
        <translation>Home Phone</translation>
    </message>
    <message>
        <source>Member</source>
        <translation>Member</translation>
    </message>
    <message>
        <source>Member Name</source>
        <translation>Member Name</translation>
    </message>
    <message>
        <source>Mobile</source>
        <translation>Mobile</translation>
    </message>
    <message>
        <source>National ID</source>
        <translation>National ID</translation>
    </message>
    <message>
        <source>None</source>
        <translation>None</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Remove</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Search</translation>
    </message>
    <message>
        <source>Shortcut</source>
        <translation>Shortcut</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>Update</translation>
    </message>
    <message>
        <source>User</source>
        <translation>User</translation>
    </message>
    <message>
        <source>|&lt;</source>
        <translation>|&lt;</translation>
    </message>
</context>
<context>
    <name>TRv7AcctGroupList</name>
    <message>
        <source>Account Group</source>
        <translation>Account Group</translation>
    </message>
</context>
<context>
    <name>TRv7BroadCastMsgRev</name>
    <message>
        <source> Velmora Message</source>
        <translation> Velmora Message</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Ignore Account Risk Warning  Until Risk Resume Normal</source>
        <translation>Ignore Account Risk Warning  Until Risk Resume Normal</translation>
    </message>
    <message>
        <source>X</source>
        <translation>X</translation>
    </message>
</context>
<context>
    <name>TRv7BroadcastFrm</name>
    <message>
        <source>Account</source>
        <translation>Account</translation>
    </message>
    <message>
        <source>All Account</source>
        <translation>All Account</translation>
    </message>
    <message>
        <source>All User</source>
        <translation>All User</translation>
    </message>
    <message>
        <source>Broadcast message is null!</source>
        <translation>Broadcast message is null!</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>Client Messaging System</source>
        <translation>Client Messaging System</translation>
    </message>
    <message>
        <source>Failed!</source>
        <translation>Failed!</translation>
    </message>
    <message>
        <source>Failed! Not sent to %1</source>
        <translation>Failed! Not sent to %1</translation>
    </message>
    <message>
        <source>File does not exist!</source>
        <translation>File does not exist!</translation>
    </message>
    <message>
        <source>ID</source>
        <translation>ID</translation>
    </message>
    <message>
        <source>ID should be not null!</source>
        <translation>ID should be not null!</translation>
    </message>
    <message>
        <source>Load</source>
        <translation>Load</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>OK!</source>
        <translation>OK!</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Send</source>
        <translation>Send</translation>
    </message>
    <message>
        <source>Sending...</source>
        <translation>Sending...</translation>
    </message>
    <message>
        <source>Should choose user or account first!</source>
        <translation>Should choose user or account first!</translation>
    </message>
    <message>
        <source>Still can enter %1 characters</source>
        <translation>Still can enter %1 characters</translation>
    </message>
    <message>
        <source>System Broadcast Message</source>
        <translation>System Broadcast Message</translation>
    </message>
    <message>
        <source>The ID %1 may not hold &quot;|&quot; or a line break.</source>
        <translation>The ID %1 may not hold &quot;|&quot; or a line break.</translation>
    </message>
    <message>
        <source>The account not e-mail address: %1!</source>
        <translation>The account not e-mail address: %1!</translation>
    </message>
    <message>
        <source>The account send e-mail failed: %1!</source>
        <translation>The account send e-mail failed: %1!</translation>
    </message>
    <message>
        <source>The file %1 could not be written.</source>
        <translation>The file %1 could not be written.</translation>
    </message>
    <message>
        <source>User</source>
        <translation>User</translation>
    </message>
    <message>
        <source>You have no right to send to all accounts.</source>
        <translation>You have no right to send to all accounts.</translation>
    </message>
    <message>
        <source>You have no right to send to all users or all accounts.</source>
        <translation>You have no right to send to all users or all accounts.</translation>
    </message>
    <message>
        <source>You have no right to send to all users.</source>
        <translation>You have no right to send to all users.</translation>
    </message>
    <message>
        <source>e-mail to client at same time</source>
        <translation>e-mail to client at same time</translation>
    </message>
</context>
<context>
    <name>TRv7CutLossFrm</name>
    <message>
        <source>Cutloss Failed</source>
        <translation>Cutloss Failed</translation>
    </message>
    <message>
        <source>Cutloss Monitor</source>
        <translation>Cutloss Monitor</translation>
    </message>
    <message>
        <source>Member</source>
        <translation>Member</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Suspend Failed</source>
        <translation>Suspend Failed</translation>
    </message>
    <message>
        <source>UnLock Failed</source>
        <translation>UnLock Failed</translation>
    </message>
</context>
<context>
    <name>TRv7DetailSpecialColor</name>
    <message>
        <source>+</source>
        <translation>+</translation>
    </message>
    <message>
        <source>-</source>
        <translation>-</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>Broker ID</source>
        <translation>Broker ID</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Color</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>Details Color</source>
        <translation>Details Color</translation>
    </message>
</context>
<context>
    <name>TRv7LotSizePriceWarningFr</name>
    <message>
        <source>0</source>
        <translation>0</translation>
    </message>
    <message>
        <source>Absolute</source>
        <translation>Absolute</translation>
    </message>
    <message>
        <source>Action</source>
        <translation>Action</translation>
    </message>
    <message>
        <source>Action cannot be null!</source>
        <translation>Action cannot be null!</translation>
    </message>
    <message>
        <source>Add/Change</source>
        <translation>Add/Change</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>Confirm</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>Dev Rate(%)</source>
        <translation>Dev Rate(%)</translation>
    </message>
    <message>
        <source>Deviation price should not be negative!</source>
        <translation>Deviation price should not be negative!</translation>
    </message>
    <message>
        <source>Deviation rate should not be negative!</source>
        <translation>Deviation rate should not be negative!</translation>
    </message>
    <message>
        <source>Exchange</source>
        <translation>Exchange</translation>
    </message>
    <message>
        <source>Futures</source>
        <translation>Futures</translation>
    </message>
    <message>
        <source>Invalid absolute value!</source>
        <translation>Invalid absolute value!</translation>
    </message>
    <message>
        <source>Invalid deviation rate!</source>
        <translation>Invalid deviation rate!</translation>
    </message>
    <message>
        <source>Invalid max lot size!</source>
        <translation>Invalid max lot size!</translation>
    </message>
    <message>
        <source>Max Lots</source>
        <translation>Max Lots</translation>
    </message>
    <message>
        <source>Max lot size should not be negative!</source>
        <translation>Max lot size should not be negative!</translation>
    </message>
    <message>
        <source>Price Deviation / Max Lots</source>
        <translation>Price Deviation / Max Lots</translation>
    </message>
    <message>
        <source>Product</source>
        <translation>Product</translation>
    </message>
    <message>
        <source>Product Group</source>
        <translation>Product Group</translation>
    </message>
    <message>
        <source>Product Type</source>
        <translation>Product Type</translation>
    </message>
    <message>
        <source>Product group cannot be null!</source>
        <translation>Product group cannot be null!</translation>
    </message>
    <message>
        <source>Product group cannot hold blanks, commas or semicolons!</source>
        <translation>Product group cannot hold blanks, commas or semicolons!</translation>
    </message>
    <message>
        <source>Product type cannot be null!</source>
        <translation>Product type cannot be null!</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warning</translation>
    </message>
</context>
<context>
    <name>TRv7MarginSimulationInfoView</name>
    <message>
        <source>Aggregated Sub-account</source>
        <translation>Aggregated Sub-account</translation>
    </message>
    <message>
        <source>Before Simulation:</source>
        <translation>Before Simulation:</translation>
    </message>
    <message>
        <source>Close All Position</source>
        <translation>Close All Position</translation>
    </message>
</context>
<context>
    <name>TRv7MarginSimulationView</name>
    <message>
        <source>Aggregated Sub-account</source>
        <translation>Aggregated Sub-account</translation>
    </message>
    <message>
        <source>Margin Simulation</source>
        <translation>Margin Simulation</translation>
    </message>
    <message>
        <source>Margin Simulator</source>
        <translation>Margin Simulator</translation>
    </message>
    <message>
        <source>Options Pay-Off</source>
        <translation>Options Pay-Off</translation>
    </message>
    <message>
        <source>Show position added by login user ONLY</source>
        <translation>Show position added by login user ONLY</translation>
    </message>
</context>
<context>
    <name>TRv7MargniSimFrame</name>
    <message>
        <source>+</source>
        <translation>+</translation>
    </message>
    <message>
        <source>-</source>
        <translation>-</translation>
    </message>
    <message>
        <source>Account</source>
        <translation>Account</translation>
    </message>
    <message>
        <source>Add a price line</source>
        <translation>Add a price line</translation>
    </message>
    <message>
        <source>Add an order line</source>
        <translation>Add an order line</translation>
    </message>
    <message>
        <source>Ask</source>
        <translation>Ask</translation>
    </message>
    <message>
        <source>B/S</source>
        <translation>B/S</translation>
    </message>
    <message>
        <source>Bid</source>
        <translation>Bid</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>Delete the checked order lines</source>
        <translation>Delete the checked order lines</translation>
    </message>
    <message>
        <source>Delete the checked price lines</source>
        <translation>Delete the checked price lines</translation>
    </message>
    <message>
        <source>Margin Simulation</source>
        <translation>Margin Simulation</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Open/Close</source>
        <translation>Open/Close</translation>
    </message>
    <message>
        <source>Order %1 :Invalid symbol</source>
        <translation>Order %1 :Invalid symbol</translation>
    </message>
    <message>
        <source>Order Simulation</source>
        <translation>Order Simulation</translation>
    </message>
    <message>
        <source>Price</source>
        <translation>Price</translation>
    </message>
    <message>
        <source>Price Simulation</source>
        <translation>Price Simulation</translation>
    </message>
    <message>
        <source>Price simulation line %1 :Invalid symbol</source>
        <translation>Price simulation line %1 :Invalid symbol</translation>
    </message>
    <message>
        <source>Quantity</source>
        <translation>Quantity</translation>
    </message>
    <message>
        <source>Sim Ask</source>
        <translation>Sim Ask</translation>
    </message>
    <message>
        <source>Sim Bid</source>
        <translation>Sim Bid</translation>
    </message>
    <message>
        <source>Simulate</source>
        <translation>Simulate</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Submit</source>
        <translation>Submit</translation>
    </message>
    <message>
        <source>Symbol</source>
        <translation>Symbol</translation>
    </message>
</context>
<context>
    <name>TRv7MonitorAlert</name>
    <message>
        <source>1st Level</source>
        <translation>1st Level</translation>
    </message>
    <message>
        <source>2nd Level</source>
        <translation>2nd Level</translation>
    </message>
    <message>
        <source>3rd Level</source>
        <translation>3rd Level</translation>
    </message>
    <message>
        <source>Above: 1st &lt; 2nd &lt; 3rd</source>
        <translation>Above: 1st &lt; 2nd &lt; 3rd</translation>
    </message>
    <message>
        <source>Achieve to the max %s count for alert filed!</source>
        <translation>Achieve to the max %s count for alert filed!</translation>
    </message>
    <message>
        <source>Add Row</source>
        <translation>Add Row</translation>
    </message>
    <message>
        <source>Alert Field</source>
        <translation>Alert Field</translation>
    </message>
    <message>
        <source>Alert Field is existing</source>
        <translation>Alert Field is existing</translation>
    </message>
    <message>
        <source>Alert condition is null</source>
        <translation>Alert condition is null</translation>
    </message>
    <message>
        <source>All</source>
        <translation>All</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Apply</translation>
    </message>
    <message>
        <source>Below/Above</source>
        <translation>Below/Above</translation>
    </message>
    <message>
        <source>Below: 1st &gt; 2nd &gt; 3rd</source>
        <translation>Below: 1st &gt; 2nd &gt; 3rd</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>Delete Row</source>
        <translation>Delete Row</translation>
    </message>
    <message>
        <source>Load from file</source>
        <translation>Load from file</translation>
    </message>
    <message>
        <source>Margin Alert Level Setting</source>
        <translation>Margin Alert Level Setting</translation>
    </message>
    <message>
        <source>Margin Alert Setting</source>
        <translation>Margin Alert Setting</translation>
    </message>
    <message>
        <source>Save to file</source>
        <translation>Save to file</translation>
    </message>
    <message>
        <source>The alert file could not be saved.</source>
        <translation>The alert file could not be saved.</translation>
    </message>
</context>
<context>
    <name>TRv7MonitorFrame</name>
    <message>
        <source>/0</source>
        <translation>/0</translation>
    </message>
    <message>
        <source>&lt;</source>
        <translation>&lt;</translation>
    </message>
    <message>
        <source>&gt;</source>
        <translation>&gt;</translation>
    </message>
    <message>
        <source>&gt;|</source>
        <translation>&gt;|</translation>
    </message>
    <message>
        <source>Account</source>
        <translation>Account</translation>
    </message>
    <message>
        <source>Alert</source>
        <translation>Alert</translation>
    </message>
    <message>
        <source>Cancel Client:</source>
        <translation>Cancel Client:</translation>
    </message>
    <message>
        <source>Customize Column</source>
        <translation>Customize Column</translation>
    </message>
    <message>
        <source>Font</source>
        <translation>Font</translation>
    </message>
    <message>
        <source>Go</source>
        <translation>Go</translation>
    </message>
    <message>
        <source>Long</source>
        <translation>Long</translation>
    </message>
    <message>
        <source>Member</source>
        <translation>Member</translation>
    </message>
    <message>
        <source>Monitor</source>
        <translation>Monitor</translation>
    </message>
    <message>
        <source>N/A</source>
        <translation>N/A</translation>
    </message>
    <message>
        <source>New Client:</source>
        <translation>New Client:</translation>
    </message>
    <message>
        <source>Product</source>
        <translation>Product</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Reset</translation>
    </message>
    <message>
        <source>Short</source>
        <translation>Short</translation>
    </message>
    <message>
        <source>Total Client:</source>
        <translation>Total Client:</translation>
    </message>
    <message>
        <source>|&lt;</source>
        <translation>|&lt;</translation>
    </message>
</context>
<context>
    <name>TRv7MonitorViews</name>
    <message>
        <source>Account</source>
        <translation>Account</translation>
    </message>
    <message>
        <source>Account Name</source>
        <translation>Account Name</translation>
    </message>
    <message>
        <source>BOD Long</source>
        <translation>BOD Long</translation>
    </message>
    <message>
        <source>BOD Short</source>
        <translation>BOD Short</translation>
    </message>
    <message>
        <source>BOD TL</source>
        <translation>BOD TL</translation>
    </message>
    <message>
        <source>Cash in/out</source>
        <translation>Cash in/out</translation>
    </message>
    <message>
        <source>Charges</source>
        <translation>Charges</translation>
    </message>
    <message>
        <source>Difference</source>
        <translation>Difference</translation>
    </message>
    <message>
        <source>Floating PL</source>
        <translation>Floating PL</translation>
    </message>
    <message>
        <source>Frozen Value</source>
        <translation>Frozen Value</translation>
    </message>
    <message>
        <source>Frozen charges</source>
        <translation>Frozen charges</translation>
    </message>
    <message>
        <source>Frozen margin</source>
        <translation>Frozen margin</translation>
    </message>
    <message>
        <source>Hedge PL</source>
        <translation>Hedge PL</translation>
    </message>
    <message>
        <source>L/S</source>
        <translation>L/S</translation>
    </message>
    <message>
        <source>Long Qty</source>
        <translation>Long Qty</translation>
    </message>
    <message>
        <source>Maintenance margin</source>
        <translation>Maintenance margin</translation>
    </message>
    <message>
        <source>Max Hedge Long</source>
        <translation>Max Hedge Long</translation>
    </message>
    <message>
        <source>Max Hedge Short</source>
        <translation>Max Hedge Short</translation>
    </message>
    <message>
        <source>Max Hold Position</source>
        <translation>Max Hold Position</translation>
    </message>
    <message>
        <source>Max Risk Value</source>
        <translation>Max Risk Value</translation>
    </message>
    <message>
        <source>Member</source>
        <translation>Member</translation>
    </message>
    <message>
        <source>Member Name</source>
        <translation>Member Name</translation>
    </message>
    <message>
        <source>Net PL</source>
        <translation>Net PL</translation>
    </message>
    <message>
        <source>Net Position</source>
        <translation>Net Position</translation>
    </message>
    <message>
        <source>Net equity</source>
        <translation>Net equity</translation>
    </message>
    <message>
        <source>P/L</source>
        <translation>P/L</translation>
    </message>
    <message>
        <source>Position PL</source>
        <translation>Position PL</translation>
    </message>
    <message>
        <source>Product</source>
        <translation>Product</translation>
    </message>
    <message>
        <source>Product Name</source>
        <translation>Product Name</translation>
    </message>
    <message>
        <source>Realize PL</source>
        <translation>Realize PL</translation>
    </message>
    <message>
        <source>Risk ratio</source>
        <translation>Risk ratio</translation>
    </message>
    <message>
        <source>Short Qty</source>
        <translation>Short Qty</translation>
    </message>
    <message>
        <source>Today Close Long</source>
        <translation>Today Close Long</translation>
    </message>
    <message>
        <source>Today Close Short</source>
        <translation>Today Close Short</translation>
    </message>
    <message>
        <source>Today Open Long</source>
        <translation>Today Open Long</translation>
    </message>
    <message>
        <source>Today Open Short</source>
        <translation>Today Open Short</translation>
    </message>
    <message>
        <source>Total PL</source>
        <translation>Total PL</translation>
    </message>
    <message>
        <source>Trading limit</source>
        <translation>Trading limit</translation>
    </message>
    <message>
        <source>Withdrawable Amount</source>
        <translation>Withdrawable Amount</translation>
    </message>
</context>
<context>
    <name>TRv7PlotvaneFrm</name>
    <message>
        <source>Restore Default Config</source>
        <translation>Restore Default Config</translation>
    </message>
    <message>
        <source>Save Config</source>
        <translation>Save Config</translation>
    </message>
</context>
<context>
    <name>TRv7PositionMonFrm</name>
    <message>
        <source>&amp;Close All Position</source>
        <translation>&amp;Close All Position</translation>
    </message>
    <message>
        <source>&amp;Close Position</source>
        <translation>&amp;Close Position</translation>
    </message>
    <message>
        <source>&amp;Export Position</source>
        <translation>&amp;Export Position</translation>
    </message>
    <message>
        <source>0</source>
        <translation>0</translation>
    </message>
    <message>
        <source>Account</source>
        <translation>Account</translation>
    </message>
    <message>
        <source>Account Summary</source>
        <translation>Account Summary</translation>
    </message>
    <message>
        <source>Are you sure to close all %1 position of this product(%2)?</source>
        <translation>Are you sure to close all %1 position of this product(%2)?</translation>
    </message>
    <message>
        <source>Available Qty</source>
        <translation>Available Qty</translation>
    </message>
    <message>
        <source>Avg Price</source>
        <translation>Avg Price</translation>
    </message>
    <message>
        <source>Bid/Ask</source>
        <translation>Bid/Ask</translation>
    </message>
    <message>
        <source>Can not miss the %1 column!</source>
        <translation>Can not miss the %1 column!</translation>
    </message>
    <message>
        <source>Cancel Non-Comp Order</source>
        <translation>Cancel Non-Comp Order</translation>
    </message>
    <message>
        <source>Close Available Position</source>
        <translation>Close Available Position</translation>
    </message>
    <message>
        <source>Close holding position of a symbol only can close one symbol a time</source>
        <translation>Close holding position of a symbol only can close one symbol a time</translation>
    </message>
    <message>
        <source>Close with Stop Order</source>
        <translation>Close with Stop Order</translation>
    </message>
    <message>
        <source>Close with Trail Stop</source>
        <translation>Close with Trail Stop</translation>
    </message>
    <message>
        <source>Close with stop order only can close one symbol a time</source>
        <translation>Close with stop order only can close one symbol a time</translation>
    </message>
    <message>
        <source>Close&amp;&amp;Reverse</source>
        <translation>Close&amp;&amp;Reverse</translation>
    </message>
    <message>
        <source>CloseQty</source>
        <translation>CloseQty</translation>
    </message>
    <message>
        <source>Closing Qty</source>
        <translation>Closing Qty</translation>
    </message>
    <message>
        <source>Contract</source>
        <translation>Contract</translation>
    </message>
    <message>
        <source>Currency</source>
        <translation>Currency</translation>
    </message>
    <message>
        <source>Customize Column</source>
        <translation>Customize Column</translation>
    </message>
    <message>
        <source>Do you want to Close all?</source>
        <translation>Do you want to Close all?</translation>
    </message>
    <message>
        <source>Do you want to cancel all orders of this account?</source>
        <translation>Do you want to cancel all orders of this account?</translation>
    </message>
    <message>
        <source>Exchange</source>
        <translation>Exchange</translation>
    </message>
    <message>
        <source>Font</source>
        <translation>Font</translation>
    </message>
    <message>
        <source>Force Close Position</source>
        <translation>Force Close Position</translation>
    </message>
    <message>
        <source>Initial Qty</source>
        <translation>Initial Qty</translation>
    </message>
    <message>
        <source>Initial Trading Limit</source>
        <translation>Initial Trading Limit</translation>
    </message>
    <message>
        <source>L/S</source>
        <translation>L/S</translation>
    </message>
    <message>
        <source>Last Day for Open</source>
        <translation>Last Day for Open</translation>
    </message>
    <message>
        <source>LastDay Qty</source>
        <translation>LastDay Qty</translation>
    </message>
    <message>
        <source>Long</source>
        <translation>Long</translation>
    </message>
    <message>
        <source>Long Qty</source>
        <translation>Long Qty</translation>
    </message>
    <message>
        <source>Member account can not trade</source>
        <translation>Member account can not trade</translation>
    </message>
    <message>
        <source>Miss column %1, can not identify position</source>
        <translation>Miss column %1, can not identify position</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Name (Chi)</source>
        <translation>Name (Chi)</translation>
    </message>
    <message>
        <source>Nominal</source>
        <translation>Nominal</translation>
    </message>
    <message>
        <source>Note - you may still have outstanding position due to Stop Gain or Stop Loss order or order is just filled. Please verify your position again.</source>
        <translation>Note - you may still have outstanding position due to Stop Gain or Stop Loss order or order is just filled. Please verify your position again.</translation>
    </message>
    <message>
        <source>OpenQty</source>
        <translation>OpenQty</translation>
    </message>
    <message>
        <source>P Close</source>
        <translation>P Close</translation>
    </message>
    <message>
        <source>P/L</source>
        <translation>P/L</translation>
    </message>
    <message>
        <source>P/L(Base Ccy)</source>
        <translation>P/L(Base Ccy)</translation>
    </message>
    <message>
        <source>PendingCloseQty</source>
        <translation>PendingCloseQty</translation>
    </message>
    <message>
        <source>PendingOpenQty</source>
        <translation>PendingOpenQty</translation>
    </message>
    <message>
        <source>Position Mon</source>
        <translation>Position Mon</translation>
    </message>
    <message>
        <source>PrincipalType</source>
        <translation>PrincipalType</translation>
    </message>
    <message>
        <source>Qty</source>
        <translation>Qty</translation>
    </message>
    <message>
        <source>Realized P/L</source>
        <translation>Realized P/L</translation>
    </message>
    <message>
        <source>Realized P/L(Base Ccy)</source>
        <translation>Realized P/L(Base Ccy)</translation>
    </message>
    <message>
        <source>Search Symbol</source>
        <translation>Search Symbol</translation>
    </message>
    <message>
        <source>Short</source>
        <translation>Short</translation>
    </message>
    <message>
        <source>Short Qty</source>
        <translation>Short Qty</translation>
    </message>
    <message>
        <source>Symbol</source>
        <translation>Symbol</translation>
    </message>
    <message>
        <source>Today Qty</source>
        <translation>Today Qty</translation>
    </message>
    <message>
        <source>Total P/L</source>
        <translation>Total P/L</translation>
    </message>
    <message>
        <source>Unrealized P/L</source>
        <translation>Unrealized P/L</translation>
    </message>
    <message>
        <source>Unrealized Trading Limit</source>
        <translation>Unrealized Trading Limit</translation>
    </message>
</context>
<context>
    <name>TRv7QTXChangeOrderForm</name>
    <message>
        <source>Change Order</source>
        <translation>Change Order</translation>
    </message>
    <message>
        <source>Submit When Change Order</source>
        <translation>Submit When Change Order</translation>
    </message>
</context>
<context>
    <name>TRv7QTXEntryFrm</name>
    <message>
        <source>Price invalid: a limit order&apos;s price must be above 0</source>
        <translation>Price invalid: a limit order&apos;s price must be above 0</translation>
    </message>
    <message>
        <source>Quantity too large: an order takes at most 2,147,483,647</source>
        <translation>Quantity too large: an order takes at most 2,147,483,647</translation>
    </message>
    <message>
        <source>Account</source>
        <translation>Account</translation>
    </message>
    <message>
        <source>Account Invalid.</source>
        <translation>Account Invalid.</translation>
    </message>
    <message>
        <source>Account status is cancelled, Can not place order</source>
        <translation>Account status is cancelled, Can not place order</translation>
    </message>
    <message>
        <source>Account status is inactive, Can not place order</source>
        <translation>Account status is inactive, Can not place order</translation>
    </message>
    <message>
        <source>Availability</source>
        <translation>Availability</translation>
    </message>
    <message>
        <source>Buy</source>
        <translation>Buy</translation>
    </message>
    <message>
        <source>Buy/Sell</source>
        <translation>Buy/Sell</translation>
    </message>
    <message>
        <source>Buy:Gain Order Price &lt;= Ask - Min Delta Price</source>
        <translation>Buy:Gain Order Price &lt;= Ask - Min Delta Price</translation>
    </message>
    <message>
        <source>Buy:Gain Order Price &gt;= Order Price - Quote Delta + Min Delta Price</source>
        <translation>Buy:Gain Order Price &gt;= Order Price - Quote Delta + Min Delta Price</translation>
    </message>
    <message>
        <source>Buy:Loss Order Price &lt;= Order Price - Quote Delta - Min Delta Price</source>
        <translation>Buy:Loss Order Price &lt;= Order Price - Quote Delta - Min Delta Price</translation>
    </message>
    <message>
        <source>Buy:Loss Order Price &gt;= Ask + Min Delta Price</source>
        <translation>Buy:Loss Order Price &gt;= Ask + Min Delta Price</translation>
    </message>
    <message>
        <source>Can not adjust this account</source>
        <translation>Can not adjust this account</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Close Position</source>
        <translation>Close Position</translation>
    </message>
    <message>
        <source>Dealer</source>
        <translation>Dealer</translation>
    </message>
    <message>
        <source>Down</source>
        <translation>Down</translation>
    </message>
    <message>
        <source>Down: Order price &lt;= Bid - Min Delta Price</source>
        <translation>Down: Order price &lt;= Bid - Min Delta Price</translation>
    </message>
    <message>
        <source>Force Close</source>
        <translation>Force Close</translation>
    </message>
    <message>
        <source>Gain</source>
        <translation>Gain</translation>
    </message>
    <message>
        <source>Gain Price invalid,please check your input price</source>
        <translation>Gain Price invalid,please check your input price</translation>
    </message>
    <message>
        <source>Get group ID failed</source>
        <translation>Get group ID failed</translation>
    </message>
    <message>
        <source>Loss</source>
        <translation>Loss</translation>
    </message>
    <message>
        <source>Loss Price invalid,please check your input price</source>
        <translation>Loss Price invalid,please check your input price</translation>
    </message>
    <message>
        <source>Max Delta Price</source>
        <translation>Max Delta Price</translation>
    </message>
    <message>
        <source>Min Delta Price: %1</source>
        <translation>Min Delta Price: %1</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>Percentage</source>
        <translation>Percentage</translation>
    </message>
    <message>
        <source>Please select buy/sell</source>
        <translation>Please select buy/sell</translation>
    </message>
    <message>
        <source>Price</source>
        <translation>Price</translation>
    </message>
    <message>
        <source>Price invalid</source>
        <translation>Price invalid</translation>
    </message>
    <message>
        <source>Qty</source>
        <translation>Qty</translation>
    </message>
    <message>
        <source>Quote Delta: %1</source>
        <translation>Quote Delta: %1</translation>
    </message>
    <message>
        <source>Sell</source>
        <translation>Sell</translation>
    </message>
    <message>
        <source>Sell:Gain Order Price &lt;= Order Price + Quote Delta - Min Delta Price</source>
        <translation>Sell:Gain Order Price &lt;= Order Price + Quote Delta - Min Delta Price</translation>
    </message>
    <message>
        <source>Sell:Gain Order Price &gt;= Bid + Min Delta Price</source>
        <translation>Sell:Gain Order Price &gt;= Bid + Min Delta Price</translation>
    </message>
    <message>
        <source>Sell:Loss Order Price &lt;= Bid - Min Delta Price</source>
        <translation>Sell:Loss Order Price &lt;= Bid - Min Delta Price</translation>
    </message>
    <message>
        <source>Sell:Loss Order Price &gt;= Order Price + Quote Delta + Min Delta Price</source>
        <translation>Sell:Loss Order Price &gt;= Order Price + Quote Delta + Min Delta Price</translation>
    </message>
    <message>
        <source>Symbol</source>
        <translation>Symbol</translation>
    </message>
    <message>
        <source>Symbol is not ready</source>
        <translation>Symbol is not ready</translation>
    </message>
    <message>
        <source>This account can not place order here</source>
        <translation>This account can not place order here</translation>
    </message>
    <message>
        <source>Today</source>
        <translation>Today</translation>
    </message>
    <message>
        <source>Trace order price invalid, please check your input price</source>
        <translation>Trace order price invalid, please check your input price</translation>
    </message>
    <message>
        <source>Trail</source>
        <translation>Trail</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>Up</source>
        <translation>Up</translation>
    </message>
    <message>
        <source>Up: Order price &gt;= Ask + Min Delta Price</source>
        <translation>Up: Order price &gt;= Ask + Min Delta Price</translation>
    </message>
    <message>
        <source>You have not enough quantity for adjustment</source>
        <translation>You have not enough quantity for adjustment</translation>
    </message>
    <message>
        <source>You must select Gain/Loss</source>
        <translation>You must select Gain/Loss</translation>
    </message>
</context>
<context>
    <name>TRv7ReportFrame</name>
    <message>
        <source>10</source>
        <translation>10</translation>
    </message>
    <message>
        <source>Account</source>
        <translation>Account</translation>
    </message>
    <message>
        <source>Account cannot be null!</source>
        <translation>Account cannot be null!</translation>
    </message>
    <message>
        <source>Cash History Report</source>
        <translation>Cash History Report</translation>
    </message>
    <message>
        <source>Cash In/Out Report</source>
        <translation>Cash In/Out Report</translation>
    </message>
    <message>
        <source>Cash Inquiry Report</source>
        <translation>Cash Inquiry Report</translation>
    </message>
    <message>
        <source>Cash Ranking Report</source>
        <translation>Cash Ranking Report</translation>
    </message>
    <message>
        <source>Cash Report</source>
        <translation>Cash Report</translation>
    </message>
    <message>
        <source>Client Position Summary Report</source>
        <translation>Client Position Summary Report</translation>
    </message>
    <message>
        <source>Client Report</source>
        <translation>Client Report</translation>
    </message>
    <message>
        <source>Client Trade Summary Report</source>
        <translation>Client Trade Summary Report</translation>
    </message>
    <message>
        <source>Clients</source>
        <translation>Clients</translation>
    </message>
    <message>
        <source>Close Position Order Report</source>
        <translation>Close Position Order Report</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Date range can not more than %1 days</source>
        <translation>Date range can not more than %1 days</translation>
    </message>
    <message>
        <source>End time must be greater than start time!</source>
        <translation>End time must be greater than start time!</translation>
    </message>
    <message>
        <source>Interbroker Report</source>
        <translation>Interbroker Report</translation>
    </message>
    <message>
        <source>Limit Order Report</source>
        <translation>Limit Order Report</translation>
    </message>
    <message>
        <source>Member</source>
        <translation>Member</translation>
    </message>
    <message>
        <source>Member History Cash Report</source>
        <translation>Member History Cash Report</translation>
    </message>
    <message>
        <source>Member Position Summary Report</source>
        <translation>Member Position Summary Report</translation>
    </message>
    <message>
        <source>Member Trade Summary Report</source>
        <translation>Member Trade Summary Report</translation>
    </message>
    <message>
        <source>Myself</source>
        <translation>Myself</translation>
    </message>
    <message>
        <source>Myself and Clients</source>
        <translation>Myself and Clients</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Open Position Order Report</source>
        <translation>Open Position Order Report</translation>
    </message>
    <message>
        <source>Please select report type</source>
        <translation>Please select report type</translation>
    </message>
    <message>
        <source>Position Report</source>
        <translation>Position Report</translation>
    </message>
    <message>
        <source>Ranking</source>
        <translation>Ranking</translation>
    </message>
    <message>
        <source>Report</source>
        <translation>Report</translation>
    </message>
    <message>
        <source>Report Type</source>
        <translation>Report Type</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Reset</translation>
    </message>
    <message>
        <source>Settlement Report</source>
        <translation>Settlement Report</translation>
    </message>
    <message>
        <source>To</source>
        <translation>To</translation>
    </message>
    <message>
        <source>Trade Report</source>
        <translation>Trade Report</translation>
    </message>
    <message>
        <source>yyyy/M/d</source>
        <translation>yyyy/M/d</translation>
    </message>
</context>
<context>
    <name>TRv7ServerStateFrm</name>
    <message>
        <source>Connected</source>
        <translation>Connected</translation>
    </message>
    <message>
        <source>Disconnected</source>
        <translation>Disconnected</translation>
    </message>
    <message>
        <source>Server Status</source>
        <translation>Server Status</translation>
    </message>
</context>
<context>
    <name>TRv7SetAlertView</name>
    <message>
        <source>%</source>
        <translation>%</translation>
    </message>
    <message>
        <source>---</source>
        <translation>---</translation>
    </message>
    <message>
        <source>1</source>
        <translation>1</translation>
    </message>
    <message>
        <source>10</source>
        <translation>10</translation>
    </message>
    <message>
        <source>3</source>
        <translation>3</translation>
    </message>
    <message>
        <source>ASK</source>
        <translation>ASK</translation>
    </message>
    <message>
        <source>Above or Equal</source>
        <translation>Above or Equal</translation>
    </message>
    <message>
        <source>Account</source>
        <translation>Account</translation>
    </message>
    <message>
        <source>Account cannot be null!</source>
        <translation>Account cannot be null!</translation>
    </message>
    <message>
        <source>Alert No.</source>
        <translation>Alert No.</translation>
    </message>
    <message>
        <source>Alert Setting</source>
        <translation>Alert Setting</translation>
    </message>
    <message>
        <source>Alert Type</source>
        <translation>Alert Type</translation>
    </message>
    <message>
        <source>Alert setting</source>
        <translation>Alert setting</translation>
    </message>
    <message>
        <source>Alert when place order</source>
        <translation>Alert when place order</translation>
    </message>
    <message>
        <source>BID</source>
        <translation>BID</translation>
    </message>
    <message>
        <source>Below or Equal</source>
        <translation>Below or Equal</translation>
    </message>
    <message>
        <source>Cash</source>
        <translation>Cash</translation>
    </message>
    <message>
        <source>Change Alert</source>
        <translation>Change Alert</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>Duration</source>
        <translation>Duration</translation>
    </message>
    <message>
        <source>Equity</source>
        <translation>Equity</translation>
    </message>
    <message>
        <source>Frequency</source>
        <translation>Frequency</translation>
    </message>
    <message>
        <source>HH:mm:ss</source>
        <translation>HH:mm:ss</translation>
    </message>
    <message>
        <source>Long&gt;=</source>
        <translation>Long&gt;=</translation>
    </message>
    <message>
        <source>M.Margin</source>
        <translation>M.Margin</translation>
    </message>
    <message>
        <source>Member Position|Order Alert</source>
        <translation>Member Position|Order Alert</translation>
    </message>
    <message>
        <source>Net&gt;=</source>
        <translation>Net&gt;=</translation>
    </message>
    <message>
        <source>New record added, sequence NO: %s</source>
        <translation>New record added, sequence NO: %s</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>P&amp;&amp;L</source>
        <translation>P&amp;&amp;L</translation>
    </message>
    <message>
        <source>Please select Bid/Ask</source>
        <translation>Please select Bid/Ask</translation>
    </message>
    <message>
        <source>Please select a product</source>
        <translation>Please select a product</translation>
    </message>
    <message>
        <source>Please select alert condition</source>
        <translation>Please select alert condition</translation>
    </message>
    <message>
        <source>Please select alert function</source>
        <translation>Please select alert function</translation>
    </message>
    <message>
        <source>Popup message</source>
        <translation>Popup message</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>Position</translation>
    </message>
    <message>
        <source>Position&amp;&amp;Order Alert</source>
        <translation>Position&amp;&amp;Order Alert</translation>
    </message>
    <message>
        <source>Position|Order Alert</source>
        <translation>Position|Order Alert</translation>
    </message>
    <message>
        <source>Price Alert</source>
        <translation>Price Alert</translation>
    </message>
    <message>
        <source>Product</source>
        <translation>Product</translation>
    </message>
    <message>
        <source>Remark</source>
        <translation>Remark</translation>
    </message>
    <message>
        <source>Risk Alert</source>
        <translation>Risk Alert</translation>
    </message>
    <message>
        <source>Risk ratio</source>
        <translation>Risk ratio</translation>
    </message>
    <message>
        <source>Sec</source>
        <translation>Sec</translation>
    </message>
    <message>
        <source>Short&gt;=</source>
        <translation>Short&gt;=</translation>
    </message>
    <message>
        <source>Sound Alert</source>
        <translation>Sound Alert</translation>
    </message>
    <message>
        <source>Time(s)</source>
        <translation>Time(s)</translation>
    </message>
    <message>
        <source>Trigger</source>
        <translation>Trigger</translation>
    </message>
</context>
<context>
    <name>TRv7SetAlertViewerFrame</name>
    <message>
        <source>Add</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>Alert History</source>
        <translation>Alert History</translation>
    </message>
    <message>
        <source>Alert Manage</source>
        <translation>Alert Manage</translation>
    </message>
    <message>
        <source>Alert No.</source>
        <translation>Alert No.</translation>
    </message>
    <message>
        <source>Alert Viewer</source>
        <translation>Alert Viewer</translation>
    </message>
    <message>
        <source>Ask</source>
        <translation>Ask</translation>
    </message>
    <message>
        <source>Bid</source>
        <translation>Bid</translation>
    </message>
    <message>
        <source>Change</source>
        <translation>Change</translation>
    </message>
    <message>
        <source>Condition</source>
        <translation>Condition</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>Duration</source>
        <translation>Duration</translation>
    </message>
    <message>
        <source>Expired</source>
        <translation>Expired</translation>
    </message>
    <message>
        <source>Function</source>
        <translation>Function</translation>
    </message>
    <message>
        <source>Last Trigger</source>
        <translation>Last Trigger</translation>
    </message>
    <message>
        <source>Long</source>
        <translation>Long</translation>
    </message>
    <message>
        <source>Member Position|Order Alert</source>
        <translation>Member Position|Order Alert</translation>
    </message>
    <message>
        <source>Net</source>
        <translation>Net</translation>
    </message>
    <message>
        <source>Object</source>
        <translation>Object</translation>
    </message>
    <message>
        <source>Place Order</source>
        <translation>Place Order</translation>
    </message>
    <message>
        <source>Please select a record to change</source>
        <translation>Please select a record to change</translation>
    </message>
    <message>
        <source>Please stop alert first before change</source>
        <translation>Please stop alert first before change</translation>
    </message>
    <message>
        <source>Popup Message</source>
        <translation>Popup Message</translation>
    </message>
    <message>
        <source>Popup and Sound Alert</source>
        <translation>Popup and Sound Alert</translation>
    </message>
    <message>
        <source>Position|Order Alert</source>
        <translation>Position|Order Alert</translation>
    </message>
    <message>
        <source>Price Alert</source>
        <translation>Price Alert</translation>
    </message>
    <message>
        <source>Risk Alert</source>
        <translation>Risk Alert</translation>
    </message>
    <message>
        <source>Run</source>
        <translation>Run</translation>
    </message>
    <message>
        <source>Run All</source>
        <translation>Run All</translation>
    </message>
    <message>
        <source>Running</source>
        <translation>Running</translation>
    </message>
    <message>
        <source>Short</source>
        <translation>Short</translation>
    </message>
    <message>
        <source>Sound Alert</source>
        <translation>Sound Alert</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>Stop All</source>
        <translation>Stop All</translation>
    </message>
    <message>
        <source>Trigger Time</source>
        <translation>Trigger Time</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Value</translation>
    </message>
</context>
<context>
    <name>TRv7SystemAnnouncementHistory</name>
    <message>
        <source>Active Date</source>
        <translation>Active Date</translation>
    </message>
    <message>
        <source>Cancelled</source>
        <translation>Cancelled</translation>
    </message>
    <message>
        <source>Create Date</source>
        <translation>Create Date</translation>
    </message>
    <message>
        <source>Creator</source>
        <translation>Creator</translation>
    </message>
    <message>
        <source>Date range can not more than %1 days</source>
        <translation>Date range can not more than %1 days</translation>
    </message>
    <message>
        <source>Effective</source>
        <translation>Effective</translation>
    </message>
    <message>
        <source>End time must be greater than start time!</source>
        <translation>End time must be greater than start time!</translation>
    </message>
    <message>
        <source>Expire Date</source>
        <translation>Expire Date</translation>
    </message>
    <message>
        <source>Expired</source>
        <translation>Expired</translation>
    </message>
    <message>
        <source>Horizontal</source>
        <translation>Horizontal</translation>
    </message>
    <message>
        <source>ID</source>
        <translation>ID</translation>
    </message>
    <message>
        <source>Not Effective</source>
        <translation>Not Effective</translation>
    </message>
    <message>
        <source>Not effective</source>
        <translation>Not effective</translation>
    </message>
    <message>
        <source>Publish Date</source>
        <translation>Publish Date</translation>
    </message>
    <message>
        <source>Publisher</source>
        <translation>Publisher</translation>
    </message>
    <message>
        <source>Pulisher</source>
        <translation>Pulisher</translation>
    </message>
    <message>
        <source>Record not found</source>
        <translation>Record not found</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Reset</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Search</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Subject</source>
        <translation>Subject</translation>
    </message>
    <message>
        <source>System Announcement</source>
        <translation>System Announcement</translation>
    </message>
    <message>
        <source>The announcements could not be asked for: nothing was sent.</source>
        <translation>The announcements could not be asked for: nothing was sent.</translation>
    </message>
    <message>
        <source>The subject may not hold a line break or any other control character.</source>
        <translation>The subject may not hold a line break or any other control character.</translation>
    </message>
    <message>
        <source>To</source>
        <translation>To</translation>
    </message>
    <message>
        <source>You must select one type of date at least</source>
        <translation>You must select one type of date at least</translation>
    </message>
    <message>
        <source>yyyy-MM-dd</source>
        <translation>yyyy-MM-dd</translation>
    </message>
</context>
<context>
    <name>TRv7TradeSummaryFrm</name>
    <message>
        <source>Account</source>
        <translation>Account</translation>
    </message>
    <message>
        <source>Lock the account</source>
        <translation>Lock the account</translation>
    </message>
</context>
<context>
    <name>TRv7UILock</name>
    <message>
        <source>Loading layout error. Client default layout will be loaded.</source>
        <translation>Loading layout error. Client default layout will be loaded.</translation>
    </message>
</context>
<context>
    <name>TRv7UserExplorer</name>
    <message>
        <source>Member Explorer</source>
        <translation>Member Explorer</translation>
    </message>
</context>
<context>
    <name>TRv7UserListFrame</name>
    <message>
        <source>Agent member</source>
        <translation>Agent member</translation>
    </message>
    <message>
        <source>Branch</source>
        <translation>Branch</translation>
    </message>
    <message>
        <source>Broker ID</source>
        <translation>Broker ID</translation>
    </message>
    <message>
        <source>Company Code</source>
        <translation>Company Code</translation>
    </message>
    <message>
        <source>Exchange</source>
        <translation>Exchange</translation>
    </message>
    <message>
        <source>Interbroker</source>
        <translation>Interbroker</translation>
    </message>
    <message>
        <source>Member</source>
        <translation>Member</translation>
    </message>
    <message>
        <source>Member Name</source>
        <translation>Member Name</translation>
    </message>
    <message>
        <source>Member Type</source>
        <translation>Member Type</translation>
    </message>
    <message>
        <source>Register member</source>
        <translation>Register member</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Search</translation>
    </message>
    <message>
        <source>Senior member</source>
        <translation>Senior member</translation>
    </message>
    <message>
        <source>Synthetic member</source>
        <translation>Synthetic member</translation>
    </message>
    <message>
        <source>User List</source>
        <translation>User List</translation>
    </message>
</context>
<context>
    <name>TRv7UserPreferenceFrm</name>
    <message>
        <source>* Bond price settings take effect next login</source>
        <translation>* Bond price settings take effect next login</translation>
    </message>
    <message>
        <source>* Mode switch will take effect next login</source>
        <translation>* Mode switch will take effect next login</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>128</source>
        <translation>128</translation>
    </message>
    <message>
        <source>32</source>
        <translation>32</translation>
    </message>
    <message>
        <source>64</source>
        <translation>64</translation>
    </message>
    <message>
        <source>ASK Font Color</source>
        <translation>ASK Font Color</translation>
    </message>
    <message>
        <source>ASync Account</source>
        <translation>ASync Account</translation>
    </message>
    <message>
        <source>Account</source>
        <translation>Account</translation>
    </message>
    <message>
        <source>Account Preference</source>
        <translation>Account Preference</translation>
    </message>
    <message>
        <source>Alert Sound</source>
        <translation>Alert Sound</translation>
    </message>
    <message>
        <source>Amount Precision</source>
        <translation>Amount Precision</translation>
    </message>
    <message>
        <source>Ask Background Color</source>
        <translation>Ask Background Color</translation>
    </message>
    <message>
        <source>Auto Check Update</source>
        <translation>Auto Check Update</translation>
    </message>
    <message>
        <source>Auto Focus</source>
        <translation>Auto Focus</translation>
    </message>
    <message>
        <source>Auto Lock</source>
        <translation>Auto Lock</translation>
    </message>
    <message>
        <source>Auto Save Layout</source>
        <translation>Auto Save Layout</translation>
    </message>
    <message>
        <source>Avg Price Mode</source>
        <translation>Avg Price Mode</translation>
    </message>
    <message>
        <source>Avg Price Precision</source>
        <translation>Avg Price Precision</translation>
    </message>
    <message>
        <source>BIG5</source>
        <translation>BIG5</translation>
    </message>
    <message>
        <source>Bid Background Color</source>
        <translation>Bid Background Color</translation>
    </message>
    <message>
        <source>Bid Font Color</source>
        <translation>Bid Font Color</translation>
    </message>
    <message>
        <source>BlackStyleColor</source>
        <translation>BlackStyleColor</translation>
    </message>
    <message>
        <source>Bond Price Denominator</source>
        <translation>Bond Price Denominator</translation>
    </message>
    <message>
        <source>Bond Price Style</source>
        <translation>Bond Price Style</translation>
    </message>
    <message>
        <source>Both Default</source>
        <translation>Both Default</translation>
    </message>
    <message>
        <source>Buy Default,Sell RoundDown</source>
        <translation>Buy Default,Sell RoundDown</translation>
    </message>
    <message>
        <source>Buy RoundUp,Sell Default</source>
        <translation>Buy RoundUp,Sell Default</translation>
    </message>
    <message>
        <source>Buy RoundUp,Sell RoundDown</source>
        <translation>Buy RoundUp,Sell RoundDown</translation>
    </message>
    <message>
        <source>Buy Sell Break Down</source>
        <translation>Buy Sell Break Down</translation>
    </message>
    <message>
        <source>Can Not save a file name as %s, %s is a system reserved file.</source>
        <translation>Can Not save a file name as %s, %s is a system reserved file.</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>China Style</source>
        <translation>China Style</translation>
    </message>
    <message>
        <source>Chinese(Simplified)</source>
        <translation>Chinese(Simplified)</translation>
    </message>
    <message>
        <source>Chinese(Traditional)</source>
        <translation>Chinese(Traditional)</translation>
    </message>
    <message>
        <source>Clear Order Entry After Send Out</source>
        <translation>Clear Order Entry After Send Out</translation>
    </message>
    <message>
        <source>Clear Order Entry After Submit </source>
        <translation>Clear Order Entry After Submit </translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Color</translation>
    </message>
    <message>
        <source>Color Schema</source>
        <translation>Color Schema</translation>
    </message>
    <message>
        <source>Color Style</source>
        <translation>Color Style</translation>
    </message>
    <message>
        <source>Color&amp;&amp;Sound</source>
        <translation>Color&amp;&amp;Sound</translation>
    </message>
    <message>
        <source>Comp Close</source>
        <translation>Comp Close</translation>
    </message>
    <message>
        <source>Comp Open Long</source>
        <translation>Comp Open Long</translation>
    </message>
    <message>
        <source>Comp Open Short</source>
        <translation>Comp Open Short</translation>
    </message>
    <message>
        <source>Comp Order Sound</source>
        <translation>Comp Order Sound</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>Confirm</translation>
    </message>
    <message>
        <source>Copy Order</source>
        <translation>Copy Order</translation>
    </message>
    <message>
        <source>Copy To Last Entry</source>
        <translation>Copy To Last Entry</translation>
    </message>
    <message>
        <source>Copy price in double click action</source>
        <translation>Copy price in double click action</translation>
    </message>
    <message>
        <source>Current</source>
        <translation>Current</translation>
    </message>
    <message>
        <source>Data Color</source>
        <translation>Data Color</translation>
    </message>
    <message>
        <source>Data Format</source>
        <translation>Data Format</translation>
    </message>
    <message>
        <source>Day Trade Only</source>
        <translation>Day Trade Only</translation>
    </message>
    <message>
        <source>DayStyleColor</source>
        <translation>DayStyleColor</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Default</translation>
    </message>
    <message>
        <source>Default DeCoding</source>
        <translation>Default DeCoding</translation>
    </message>
    <message>
        <source>Deviation price should not be negative!</source>
        <translation>Deviation price should not be negative!</translation>
    </message>
    <message>
        <source>Disable Sorting By Click Column</source>
        <translation>Disable Sorting By Click Column</translation>
    </message>
    <message>
        <source>Display New Order In Last Row</source>
        <translation>Display New Order In Last Row</translation>
    </message>
    <message>
        <source>Display Zero Decimal </source>
        <translation>Display Zero Decimal </translation>
    </message>
    <message>
        <source>Display Zero Quantity Record</source>
        <translation>Display Zero Quantity Record</translation>
    </message>
    <message>
        <source>Display Zero Total Quantity Record</source>
        <translation>Display Zero Total Quantity Record</translation>
    </message>
    <message>
        <source>Do not show risk disclosure</source>
        <translation>Do not show risk disclosure</translation>
    </message>
    <message>
        <source>Docking Mode</source>
        <translation>Docking Mode</translation>
    </message>
    <message>
        <source>Down Color</source>
        <translation>Down Color</translation>
    </message>
    <message>
        <source>Enabel cancel order confirmation</source>
        <translation>Enabel cancel order confirmation</translation>
    </message>
    <message>
        <source>Enable Account Risk Alert</source>
        <translation>Enable Account Risk Alert</translation>
    </message>
    <message>
        <source>Enable Client Layout</source>
        <translation>Enable Client Layout</translation>
    </message>
    <message>
        <source>Enable Load Runtime Template</source>
        <translation>Enable Load Runtime Template</translation>
    </message>
    <message>
        <source>Enable Multi Sort</source>
        <translation>Enable Multi Sort</translation>
    </message>
    <message>
        <source>Enable Real Time Sort</source>
        <translation>Enable Real Time Sort</translation>
    </message>
    <message>
        <source>Enable cancel all order confirmation</source>
        <translation>Enable cancel all order confirmation</translation>
    </message>
    <message>
        <source>Enable change order confirmation</source>
        <translation>Enable change order confirmation</translation>
    </message>
    <message>
        <source>Enable close position confirmation</source>
        <translation>Enable close position confirmation</translation>
    </message>
    <message>
        <source>Enable complete order sound</source>
        <translation>Enable complete order sound</translation>
    </message>
    <message>
        <source>Enable complete popup</source>
        <translation>Enable complete popup</translation>
    </message>
    <message>
        <source>Enable deposit/withdraw confirmation</source>
        <translation>Enable deposit/withdraw confirmation</translation>
    </message>
    <message>
        <source>Enable other&apos;s comp order sound</source>
        <translation>Enable other&apos;s comp order sound</translation>
    </message>
    <message>
        <source>Enable place order confirmation</source>
        <translation>Enable place order confirmation</translation>
    </message>
    <message>
        <source>Enable place order sound</source>
        <translation>Enable place order sound</translation>
    </message>
    <message>
        <source>English</source>
        <translation>English</translation>
    </message>
    <message>
        <source>Equal Color</source>
        <translation>Equal Color</translation>
    </message>
    <message>
        <source>Expand Order Node</source>
        <translation>Expand Order Node</translation>
    </message>
    <message>
        <source>Export All Settings</source>
        <translation>Export All Settings</translation>
    </message>
    <message>
        <source>Export Preference</source>
        <translation>Export Preference</translation>
    </message>
    <message>
        <source>Export&amp;&amp;Import</source>
        <translation>Export&amp;&amp;Import</translation>
    </message>
    <message>
        <source>First</source>
        <translation>First</translation>
    </message>
    <message>
        <source>Flash</source>
        <translation>Flash</translation>
    </message>
    <message>
        <source>Flash When Market Data Change</source>
        <translation>Flash When Market Data Change</translation>
    </message>
    <message>
        <source>Full Description</source>
        <translation>Full Description</translation>
    </message>
    <message>
        <source>Futures/Options</source>
        <translation>Futures/Options</translation>
    </message>
    <message>
        <source>GBK</source>
        <translation>GBK</translation>
    </message>
    <message>
        <source>General</source>
        <translation>General</translation>
    </message>
    <message>
        <source>Global Style</source>
        <translation>Global Style</translation>
    </message>
    <message>
        <source>Highlight Caption Font Color</source>
        <translation>Highlight Caption Font Color</translation>
    </message>
    <message>
        <source>Highlight Color</source>
        <translation>Highlight Color</translation>
    </message>
    <message>
        <source>Highlight Font Color</source>
        <translation>Highlight Font Color</translation>
    </message>
    <message>
        <source>Import Preference</source>
        <translation>Import Preference</translation>
    </message>
    <message>
        <source>Invalid Integer, Reset to 0!</source>
        <translation>Invalid Integer, Reset to 0!</translation>
    </message>
    <message>
        <source>Invalid checking price %s!</source>
        <translation>Invalid checking price %s!</translation>
    </message>
    <message>
        <source>Invalid lock interval [%s], should be integer!</source>
        <translation>Invalid lock interval [%s], should be integer!</translation>
    </message>
    <message>
        <source>Invalid lock interval [%s], should be positive integer!</source>
        <translation>Invalid lock interval [%s], should be positive integer!</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Language</translation>
    </message>
    <message>
        <source>Locking Docking</source>
        <translation>Locking Docking</translation>
    </message>
    <message>
        <source>MDI Mode</source>
        <translation>MDI Mode</translation>
    </message>
    <message>
        <source>Market</source>
        <translation>Market</translation>
    </message>
    <message>
        <source>Max :</source>
        <translation>Max :</translation>
    </message>
    <message>
        <source>Message Popup</source>
        <translation>Message Popup</translation>
    </message>
    <message>
        <source>Min(s)</source>
        <translation>Min(s)</translation>
    </message>
    <message>
        <source>Mode Switch :</source>
        <translation>Mode Switch :</translation>
    </message>
    <message>
        <source>None</source>
        <translation>None</translation>
    </message>
    <message>
        <source>Null</source>
        <translation>Null</translation>
    </message>
    <message>
        <source>ORDER_NO</source>
        <translation>ORDER_NO</translation>
    </message>
    <message>
        <source>Open Position When Velmora</source>
        <translation>Open Position When Velmora</translation>
    </message>
    <message>
        <source>Order Book</source>
        <translation>Order Book</translation>
    </message>
    <message>
        <source>Order Book Preference</source>
        <translation>Order Book Preference</translation>
    </message>
    <message>
        <source>Order Entries</source>
        <translation>Order Entries</translation>
    </message>
    <message>
        <source>Order Entry Preference</source>
        <translation>Order Entry Preference</translation>
    </message>
    <message>
        <source>Others</source>
        <translation>Others</translation>
    </message>
    <message>
        <source>P&amp;&amp;L Cost</source>
        <translation>P&amp;&amp;L Cost</translation>
    </message>
    <message>
        <source>P&amp;L Cost</source>
        <translation>P&amp;L Cost</translation>
    </message>
    <message>
        <source>Place Order Alert</source>
        <translation>Place Order Alert</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Play</translation>
    </message>
    <message>
        <source>Position Alert</source>
        <translation>Position Alert</translation>
    </message>
    <message>
        <source>Precision Preference</source>
        <translation>Precision Preference</translation>
    </message>
    <message>
        <source>Price :</source>
        <translation>Price :</translation>
    </message>
    <message>
        <source>Price Alert</source>
        <translation>Price Alert</translation>
    </message>
    <message>
        <source>Price(Spread) :</source>
        <translation>Price(Spread) :</translation>
    </message>
    <message>
        <source>Primary Background Color</source>
        <translation>Primary Background Color</translation>
    </message>
    <message>
        <source>Promt when order placed</source>
        <translation>Promt when order placed</translation>
    </message>
    <message>
        <source>Quantity Precision</source>
        <translation>Quantity Precision</translation>
    </message>
    <message>
        <source>Quoted Price Precision</source>
        <translation>Quoted Price Precision</translation>
    </message>
    <message>
        <source>RedStyleColor</source>
        <translation>RedStyleColor</translation>
    </message>
    <message>
        <source>Risk Alert</source>
        <translation>Risk Alert</translation>
    </message>
    <message>
        <source>Secondary Background Color</source>
        <translation>Secondary Background Color</translation>
    </message>
    <message>
        <source>Secondary Sorting Column</source>
        <translation>Secondary Sorting Column</translation>
    </message>
    <message>
        <source>Selection Mode when Order Coming</source>
        <translation>Selection Mode when Order Coming</translation>
    </message>
    <message>
        <source>Self Order</source>
        <translation>Self Order</translation>
    </message>
    <message>
        <source>Short Form</source>
        <translation>Short Form</translation>
    </message>
    <message>
        <source>Show Name</source>
        <translation>Show Name</translation>
    </message>
    <message>
        <source>Show Other User Record In Order Combo Box</source>
        <translation>Show Other User Record In Order Combo Box</translation>
    </message>
    <message>
        <source>Show Trade Detail</source>
        <translation>Show Trade Detail</translation>
    </message>
    <message>
        <source>Show Update Alert</source>
        <translation>Show Update Alert</translation>
    </message>
    <message>
        <source>Simplified</source>
        <translation>Simplified</translation>
    </message>
    <message>
        <source>Sound</source>
        <translation>Sound</translation>
    </message>
    <message>
        <source>Sound Style</source>
        <translation>Sound Style</translation>
    </message>
    <message>
        <source>Source</source>
        <translation>Source</translation>
    </message>
    <message>
        <source>Stock</source>
        <translation>Stock</translation>
    </message>
    <message>
        <source>Symbol</source>
        <translation>Symbol</translation>
    </message>
    <message>
        <source>Symbol Name Language</source>
        <translation>Symbol Name Language</translation>
    </message>
    <message>
        <source>Today P&amp;L</source>
        <translation>Today P&amp;L</translation>
    </message>
    <message>
        <source>Traditional</source>
        <translation>Traditional</translation>
    </message>
    <message>
        <source>Up Color</source>
        <translation>Up Color</translation>
    </message>
    <message>
        <source>User Preference</source>
        <translation>User Preference</translation>
    </message>
    <message>
        <source>Velmora Order Grid</source>
        <translation>Velmora Order Grid</translation>
    </message>
    <message>
        <source>Warning :</source>
        <translation>Warning :</translation>
    </message>
    <message>
        <source>Warning/Max Lot Size/Deviation Price</source>
        <translation>Warning/Max Lot Size/Deviation Price</translation>
    </message>
    <message>
        <source>▶</source>
        <translation>▶</translation>
    </message>
</context>
<context>
    <name>TTOLVDlgbox</name>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Order Message</source>
        <translation>Order Message</translation>
    </message>
    <message>
        <source>Please enter the trading password.</source>
        <translation>Please enter the trading password.</translation>
    </message>
    <message>
        <source>The password is not correct</source>
        <translation>The password is not correct</translation>
    </message>
    <message>
        <source>Trading Password</source>
        <translation>Trading Password</translation>
    </message>
</context>
<context>
    <name>TTOLVInputBox</name>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Investor ID only allow 10 characters.</source>
        <translation>Investor ID only allow 10 characters.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>The message can not hold a line break.</source>
        <translation>The message can not hold a line break.</translation>
    </message>
</context>
<context>
    <name>TTempEdit</name>
    <message>
        <source>Buy</source>
        <translation>Buy</translation>
    </message>
    <message>
        <source>Comp</source>
        <translation>Comp</translation>
    </message>
    <message>
        <source>Pend</source>
        <translation>Pend</translation>
    </message>
    <message>
        <source>Sell</source>
        <translation>Sell</translation>
    </message>
</context>
<context>
    <name>TUnlockForm</name>
    <message>
        <source>Invalid Password</source>
        <translation>Invalid Password</translation>
    </message>
    <message>
        <source>Logout</source>
        <translation>Logout</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Password</translation>
    </message>
    <message>
        <source>Unlock</source>
        <translation>Unlock</translation>
    </message>
    <message>
        <source>Wrong password: next try in %1 s</source>
        <translation>Wrong password: next try in %1 s</translation>
    </message>
    <message>
        <source>Your try is checked in %1 s</source>
        <translation>Your try is checked in %1 s</translation>
    </message>
</context>
<context>
    <name>TexchOrder</name>
    <message>
        <source>ALO;</source>
        <translation>ALO;</translation>
    </message>
    <message>
        <source>AO;</source>
        <translation>AO;</translation>
    </message>
    <message>
        <source>Arbitrage;</source>
        <translation>Arbitrage;</translation>
    </message>
    <message>
        <source>BUY</source>
        <translation>BUY</translation>
    </message>
    <message>
        <source>C</source>
        <translation>C</translation>
    </message>
    <message>
        <source>C.S.S</source>
        <translation>C.S.S</translation>
    </message>
    <message>
        <source>Canc</source>
        <translation>Canc</translation>
    </message>
    <message>
        <source>Comp</source>
        <translation>Comp</translation>
    </message>
    <message>
        <source>Conf</source>
        <translation>Conf</translation>
    </message>
    <message>
        <source>FAK;</source>
        <translation>FAK;</translation>
    </message>
    <message>
        <source>FOK;</source>
        <translation>FOK;</translation>
    </message>
    <message>
        <source>H</source>
        <translation>H</translation>
    </message>
    <message>
        <source>Hedge;</source>
        <translation>Hedge;</translation>
    </message>
    <message>
        <source>House;</source>
        <translation>House;</translation>
    </message>
    <message>
        <source>Inac</source>
        <translation>Inac</translation>
    </message>
    <message>
        <source>L.H.</source>
        <translation>L.H.</translation>
    </message>
    <message>
        <source>M.S.S</source>
        <translation>M.S.S</translation>
    </message>
    <message>
        <source>Manu</source>
        <translation>Manu</translation>
    </message>
    <message>
        <source>N</source>
        <translation>N</translation>
    </message>
    <message>
        <source>N.H.</source>
        <translation>N.H.</translation>
    </message>
    <message>
        <source>O.H.</source>
        <translation>O.H.</translation>
    </message>
    <message>
        <source>O.Lot</source>
        <translation>O.Lot</translation>
    </message>
    <message>
        <source>OS</source>
        <translation>OS</translation>
    </message>
    <message>
        <source>Odd;</source>
        <translation>Odd;</translation>
    </message>
    <message>
        <source>PO</source>
        <translation>PO</translation>
    </message>
    <message>
        <source>Part</source>
        <translation>Part</translation>
    </message>
    <message>
        <source>Pend</source>
        <translation>Pend</translation>
    </message>
    <message>
        <source>RT</source>
        <translation>RT</translation>
    </message>
    <message>
        <source>RT;</source>
        <translation>RT;</translation>
    </message>
    <message>
        <source>Reje</source>
        <translation>Reje</translation>
    </message>
    <message>
        <source>S.S.</source>
        <translation>S.S.</translation>
    </message>
    <message>
        <source>SELL</source>
        <translation>SELL</translation>
    </message>
    <message>
        <source>Speculation;</source>
        <translation>Speculation;</translation>
    </message>
    <message>
        <source>U</source>
        <translation>U</translation>
    </message>
    <message>
        <source>UNKNOWN</source>
        <translation>UNKNOWN</translation>
    </message>
    <message>
        <source>Unkn</source>
        <translation>Unkn</translation>
    </message>
</context>
<context>
    <name>TiAboutFrm</name>
    <message>
        <source>Application Name</source>
        <translation>Application Name</translation>
    </message>
    <message>
        <source>Build</source>
        <translation>Build</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>Version</translation>
    </message>
</context>
<context>
    <name>TtolvOrder</name>
    <message>
        <source>;date_time</source>
        <translation>;date_time</translation>
    </message>
    <message>
        <source>;original order number</source>
        <translation>;original order number</translation>
    </message>
    <message>
        <source>;original qty</source>
        <translation>;original qty</translation>
    </message>
    <message>
        <source>ALO;</source>
        <translation>ALO;</translation>
    </message>
    <message>
        <source>AO;</source>
        <translation>AO;</translation>
    </message>
    <message>
        <source>APP;</source>
        <translation>APP;</translation>
    </message>
    <message>
        <source>Alloc</source>
        <translation>Alloc</translation>
    </message>
    <message>
        <source>BookTrd;</source>
        <translation>BookTrd;</translation>
    </message>
    <message>
        <source>CD Order;</source>
        <translation>CD Order;</translation>
    </message>
    <message>
        <source>Close Today;</source>
        <translation>Close Today;</translation>
    </message>
    <message>
        <source>Close;</source>
        <translation>Close;</translation>
    </message>
    <message>
        <source>Comp</source>
        <translation>Comp</translation>
    </message>
    <message>
        <source>Conf</source>
        <translation>Conf</translation>
    </message>
    <message>
        <source>Cut Loss Close</source>
        <translation>Cut Loss Close</translation>
    </message>
    <message>
        <source>DEPOSIT</source>
        <translation>DEPOSIT</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Done</translation>
    </message>
    <message>
        <source>Done for day;</source>
        <translation>Done for day;</translation>
    </message>
    <message>
        <source>Enhanced;</source>
        <translation>Enhanced;</translation>
    </message>
    <message>
        <source>FAK;</source>
        <translation>FAK;</translation>
    </message>
    <message>
        <source>FOK;</source>
        <translation>FOK;</translation>
    </message>
    <message>
        <source>Force Close</source>
        <translation>Force Close</translation>
    </message>
    <message>
        <source>GTC%1;</source>
        <translation>GTC%1;</translation>
    </message>
    <message>
        <source>GTD%1;</source>
        <translation>GTD%1;</translation>
    </message>
    <message>
        <source>LateTrd;</source>
        <translation>LateTrd;</translation>
    </message>
    <message>
        <source>MO;</source>
        <translation>MO;</translation>
    </message>
    <message>
        <source>MOC</source>
        <translation>MOC</translation>
    </message>
    <message>
        <source>MOO</source>
        <translation>MOO</translation>
    </message>
    <message>
        <source>ManuTrd;</source>
        <translation>ManuTrd;</translation>
    </message>
    <message>
        <source>Manual;</source>
        <translation>Manual;</translation>
    </message>
    <message>
        <source>Odd;</source>
        <translation>Odd;</translation>
    </message>
    <message>
        <source>OddTrd;</source>
        <translation>OddTrd;</translation>
    </message>
    <message>
        <source>Open End;</source>
        <translation>Open End;</translation>
    </message>
    <message>
        <source>Open;</source>
        <translation>Open;</translation>
    </message>
    <message>
        <source>Order Alert;</source>
        <translation>Order Alert;</translation>
    </message>
    <message>
        <source>Queu</source>
        <translation>Queu</translation>
    </message>
    <message>
        <source>T+1;</source>
        <translation>T+1;</translation>
    </message>
    <message>
        <source>Void;</source>
        <translation>Void;</translation>
    </message>
    <message>
        <source>WITHDRAW</source>
        <translation>WITHDRAW</translation>
    </message>
</context>
<context>
    <name>orderITS</name>
    <message>
        <source>Session invalid,the program will be closed</source>
        <translation>Session invalid,the program will be closed</translation>
    </message>
</context>
<context>
    <name>tolvPlotvane</name>
    <message>
        <source>Bollinger&apos;s Band</source>
        <translation>Bollinger&apos;s Band</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>E</source>
        <translation>E</translation>
    </message>
    <message>
        <source>Stochastic</source>
        <translation>Stochastic</translation>
    </message>
    <message>
        <source>Volatility</source>
        <translation>Volatility</translation>
    </message>
    <message>
        <source>Volume</source>
        <translation>Volume</translation>
    </message>
</context>
<context>
    <name>MessageSeam</name>
    <message>
        <source>

(%1 times)</source>
        <translation>

(%1 times)</translation>
    </message>
</context>
<context>
    <name>TOrderActionControl</name>
    <message>
        <source>Account</source>
        <translation>Account</translation>
    </message>
    <message>
        <source>Account : %s&#13;
</source>
        <translation>Account : %s&#13;
</translation>
    </message>
    <message>
        <source>Amount</source>
        <translation>Amount</translation>
    </message>
    <message>
        <source>Cancel all the orders?&#13;
</source>
        <translation>Cancel all the orders?&#13;
</translation>
    </message>
    <message>
        <source>Cancel this exchange?&#13;
Exch : %s&#13;
Account : %s&#13;
Symbol : %s&#13;
Side : %s</source>
        <translation>Cancel this exchange?&#13;
Exch : %s&#13;
Account : %s&#13;
Symbol : %s&#13;
Side : %s</translation>
    </message>
    <message>
        <source>Cancel this order?&#13;
Order : %s&#13;
Account : %s&#13;
Symbol : %s&#13;
Side : %s</source>
        <translation>Cancel this order?&#13;
Order : %s&#13;
Account : %s&#13;
Symbol : %s&#13;
Side : %s</translation>
    </message>
    <message>
        <source>Change Order %s by one Spread Up</source>
        <translation>Change Order %s by one Spread Up</translation>
    </message>
    <message>
        <source>Change Order %s by one Spread down</source>
        <translation>Change Order %s by one Spread down</translation>
    </message>
    <message>
        <source>Change price not allowed for AO order.</source>
        <translation>Change price not allowed for AO order.</translation>
    </message>
    <message>
        <source>Change this order reference?&#13;
Order : %s&#13;
Account : %s&#13;
Symbol : %s&#13;
Side : %s&#13;
New reference : %s</source>
        <translation>Change this order reference?&#13;
Order : %s&#13;
Account : %s&#13;
Symbol : %s&#13;
Side : %s&#13;
New reference : %s</translation>
    </message>
    <message>
        <source>Change this order?&#13;
</source>
        <translation>Change this order?&#13;
</translation>
    </message>
    <message>
        <source>Currency</source>
        <translation>Currency</translation>
    </message>
    <message>
        <source>Currency : %s</source>
        <translation>Currency : %s</translation>
    </message>
    <message>
        <source>New Price : %s&#13;
</source>
        <translation>New Price : %s&#13;
</translation>
    </message>
    <message>
        <source>New Qty : %s&#13;
</source>
        <translation>New Qty : %s&#13;
</translation>
    </message>
    <message>
        <source>New Total Amount: %s </source>
        <translation>New Total Amount: %s </translation>
    </message>
    <message>
        <source>Option : %s</source>
        <translation>Option : %s</translation>
    </message>
    <message>
        <source>Order %s: Change Order Failed. Can not get spread. </source>
        <translation>Order %s: Change Order Failed. Can not get spread. </translation>
    </message>
    <message>
        <source>Order : %s&#13;
</source>
        <translation>Order : %s&#13;
</translation>
    </message>
    <message>
        <source>Place this instruction?</source>
        <translation>Place this instruction?</translation>
    </message>
    <message>
        <source>Remain Qty : %s&#13;
</source>
        <translation>Remain Qty : %s&#13;
</translation>
    </message>
    <message>
        <source>Reset this order?</source>
        <translation>Reset this order?</translation>
    </message>
    <message>
        <source>Revsers Order %s</source>
        <translation>Revsers Order %s</translation>
    </message>
    <message>
        <source>Side : %s&#13;
</source>
        <translation>Side : %s&#13;
</translation>
    </message>
    <message>
        <source>Symbol : %s&#13;
</source>
        <translation>Symbol : %s&#13;
</translation>
    </message>
</context>
<context>
    <name>TRv7ServerStateFrm</name>
    <message>
        <source>Server</source>
        <translation>Server</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Status</translation>
    </message>
</context>
<context>
    <name>TEmbeddedWB</name>
    <message>
        <source>This page cannot be shown here. Its address:</source>
        <translation>This page cannot be shown here. Its address:</translation>
    </message>
    <message>
        <source>Open in browser</source>
        <translation>Open in browser</translation>
    </message>
</context>
<context>
    <name>TMainMenus</name>
    <message>
        <source>The client default layout was not loaded from %1: %2. The desktop stays as it is.</source>
        <translation>The client default layout was not loaded from %1: %2. The desktop stays as it is.</translation>
    </message>
    <message>
        <source>The client default layout was not saved: %1.</source>
        <translation>The client default layout was not saved: %1.</translation>
    </message>
    <message>
        <source>The desktop was not loaded from %1: %2. The desktop stays as it is.</source>
        <translation>The desktop was not loaded from %1: %2. The desktop stays as it is.</translation>
    </message>
    <message>
        <source>The desktop was not saved to %1: %2.</source>
        <translation>The desktop was not saved to %1: %2.</translation>
    </message>
    <message>
        <source>it is cut short or damaged (%1)</source>
        <translation>it is cut short or damaged (%1)</translation>
    </message>
    <message>
        <source>it is not a desktop layout file</source>
        <translation>it is not a desktop layout file</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Edit</translation>
    </message>
    <message>
        <source>Desktop</source>
        <translation>Desktop</translation>
    </message>
    <message>
        <source>View</source>
        <translation>View</translation>
    </message>
    <message>
        <source>Order</source>
        <translation>Order</translation>
    </message>
    <message>
        <source>Trades</source>
        <translation>Trades</translation>
    </message>
    <message>
        <source>Dealing</source>
        <translation>Dealing</translation>
    </message>
    <message>
        <source>Market</source>
        <translation>Market</translation>
    </message>
    <message>
        <source>Account</source>
        <translation>Account</translation>
    </message>
    <message>
        <source>LME</source>
        <translation>LME</translation>
    </message>
    <message>
        <source>Analystics</source>
        <translation>Analystics</translation>
    </message>
    <message>
        <source>Tools</source>
        <translation>Tools</translation>
    </message>
    <message>
        <source>&amp;Report</source>
        <translation>&amp;Report</translation>
    </message>
    <message>
        <source>Windows</source>
        <translation>Windows</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>Cannot start %1: file not found.</source>
        <translation>Cannot start %1: file not found.</translation>
    </message>
    <message>
        <source>File does not exist!</source>
        <translation>File does not exist!</translation>
    </message>
    <message>
        <source>Load Default layout error!</source>
        <translation>Load Default layout error!</translation>
    </message>
    <message>
        <source>Load Screen Layout</source>
        <translation>Load Screen Layout</translation>
    </message>
    <message>
        <source>Save Screen Layout</source>
        <translation>Save Screen Layout</translation>
    </message>
    <message>
        <source>Layout File (*.mlt)</source>
        <translation>Layout File (*.mlt)</translation>
    </message>
</context>
<context>
    <name>MainMenuText</name>
    <message>
        <source>Docking</source>
        <translation>Docking</translation>
    </message>
    <message>
        <source>Floating</source>
        <translation>Floating</translation>
    </message>
    <message>
        <source>Load Desktop</source>
        <translation>Load Desktop</translation>
    </message>
    <message>
        <source>Save Desktop</source>
        <translation>Save Desktop</translation>
    </message>
    <message>
        <source>Load Client Default Layout</source>
        <translation>Load Client Default Layout</translation>
    </message>
    <message>
        <source>Save As Client Default Layout</source>
        <translation>Save As Client Default Layout</translation>
    </message>
    <message>
        <source>Load Default Layout</source>
        <translation>Load Default Layout</translation>
    </message>
    <message>
        <source>Load Default Keyboard</source>
        <translation>Load Default Keyboard</translation>
    </message>
    <message>
        <source>Calculator</source>
        <translation>Calculator</translation>
    </message>
    <message>
        <source>User Guide</source>
        <translation>User Guide</translation>
    </message>
    <message>
        <source>Support Upload</source>
        <translation>Support Upload</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Data</translation>
    </message>
    <message>
        <source>Day</source>
        <translation>Day</translation>
    </message>
    <message>
        <source>Night</source>
        <translation>Night</translation>
    </message>
    <message>
        <source>- Auto Filter By:</source>
        <translation>- Auto Filter By:</translation>
    </message>
    <message>
        <source>Account</source>
        <translation>Account</translation>
    </message>
    <message>
        <source>Symbol</source>
        <translation>Symbol</translation>
    </message>
    <message>
        <source>Exchange</source>
        <translation>Exchange</translation>
    </message>
    <message>
        <source>Senior member</source>
        <translation>Senior member</translation>
    </message>
    <message>
        <source>Synthetic member</source>
        <translation>Synthetic member</translation>
    </message>
    <message>
        <source>Agent member</source>
        <translation>Agent member</translation>
    </message>
    <message>
        <source>Branch</source>
        <translation>Branch</translation>
    </message>
    <message>
        <source>Interbroker</source>
        <translation>Interbroker</translation>
    </message>
    <message>
        <source>Register member</source>
        <translation>Register member</translation>
    </message>
</context>
<context>
    <name>TServerNotices</name>
    <message>
        <source>%1 is Disconnected!</source>
        <translation>%1 is Disconnected!</translation>
    </message>
    <message>
        <source>%1 is disconnected! Please restart the application.</source>
        <translation>%1 is disconnected! Please restart the application.</translation>
    </message>
    <message>
        <source>Your data has been updated, would you like to reload them? And this may take a few seconds.
If you choose &quot;NO&quot;, you have to relogin to refresh them</source>
        <translation>Your data has been updated, would you like to reload them? And this may take a few seconds.
If you choose &quot;NO&quot;, you have to relogin to refresh them</translation>
    </message>
</context>
<context>
    <name>TConnectionSupervisor</name>
    <message>
        <source>Connected</source>
        <translation>Connected</translation>
    </message>
    <message>
        <source>Disconnected</source>
        <translation>Disconnected</translation>
    </message>
    <message>
        <source>Server is ready to connect. Please restart Velmora</source>
        <translation>Server is ready to connect. Please restart Velmora</translation>
    </message>
    <message>
        <source>Someone else is using your account!</source>
        <translation>Someone else is using your account!</translation>
    </message>
    <message>
        <source>Your session has expired!</source>
        <translation>Your session has expired!</translation>
    </message>
    <message>
        <source>Your session has been terminated!</source>
        <translation>Your session has been terminated!</translation>
    </message>
    <message>
        <source>SSM server is disconnected!</source>
        <translation>SSM server is disconnected!</translation>
    </message>
    <message>
        <source>Your session is invalid!</source>
        <translation>Your session is invalid!</translation>
    </message>
    <message>
        <source>Cannot open the database %1: %2</source>
        <translation>Cannot open the database %1: %2</translation>
    </message>
</context>
<context>
    <name>DockLayoutFile</name>
    <message>
        <source>File does not exist!</source>
        <translation>File does not exist!</translation>
    </message>
    <message>
        <source>its dock state entry %1 is damaged</source>
        <translation>its dock state entry %1 is damaged</translation>
    </message>
    <message>
        <source>its dock state names %1 windows but holds %2</source>
        <translation>its dock state names %1 windows but holds %2</translation>
    </message>
    <message>
        <source>the count of its windows is missing</source>
        <translation>the count of its windows is missing</translation>
    </message>
    <message>
        <source>the count of its windows is damaged</source>
        <translation>the count of its windows is damaged</translation>
    </message>
    <message>
        <source>it names %1 windows but holds %2</source>
        <translation>it names %1 windows but holds %2</translation>
    </message>
    <message>
        <source>the data of its window %1 (%2) is damaged</source>
        <translation>the data of its window %1 (%2) is damaged</translation>
    </message>
</context>
<context>
    <name>TRv7ConnectionManager</name>
    <message>
        <source>%1 of %2 Connected</source>
        <translation>%1 of %2 Connected</translation>
    </message>
</context>
<context>
    <name>TWorkModeFactory</name>
    <message>
        <source>Cannot create %1: %2</source>
        <translation>Cannot create %1: %2</translation>
    </message>
</context>
<context>
    <name>TRv7AnnouncementFrm</name>
    <message>
        <source>Not display again</source>
        <translation>Not display again</translation>
    </message>
    <message>
        <source>Agree</source>
        <translation>Agree</translation>
    </message>
    <message>
        <source>Disagree</source>
        <translation>Disagree</translation>
    </message>
</context>
<context>
    <name>TRv7ClosingDateFrm</name>
    <message>
        <source>Do not display today</source>
        <translation>Do not display today</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>TRv7OrderBookFrm</name>
    <message>
        <source>Please input the caption</source>
        <translation>Please input the caption</translation>
    </message>
    <message>
        <source>Save template successfully</source>
        <translation>Save template successfully</translation>
    </message>
    <message>
        <source>Save template failed</source>
        <translation>Save template failed</translation>
    </message>
</context>
<context>
    <name>TOrderBookFlyTreeView</name>
    <message>
        <source>Position View</source>
        <translation>Position View</translation>
    </message>
    <message>
        <source>Cancel and Copy</source>
        <translation>Cancel and Copy</translation>
    </message>
    <message>
        <source>Copy Remaining Qty</source>
        <translation>Copy Remaining Qty</translation>
    </message>
    <message>
        <source>Copy Order</source>
        <translation>Copy Order</translation>
    </message>
    <message>
        <source>BulkCancel for Muti-selected</source>
        <translation>BulkCancel for Muti-selected</translation>
    </message>
    <message>
        <source>Copy Account</source>
        <translation>Copy Account</translation>
    </message>
    <message>
        <source>Cancel Gain Order</source>
        <translation>Cancel Gain Order</translation>
    </message>
    <message>
        <source>Cancel Loss Order</source>
        <translation>Cancel Loss Order</translation>
    </message>
    <message>
        <source>Change to Market Order</source>
        <translation>Change to Market Order</translation>
    </message>
    <message>
        <source>Customize Column</source>
        <translation>Customize Column</translation>
    </message>
</context>
<context>
    <name>TiAboutFrm</name>
    <message>
        <source>ZORVAL Trading System</source>
        <translation>ZORVAL Trading System</translation>
    </message>
</context>
<context>
    <name>TRv7CutLossFrm</name>
    <message>
        <source>Account</source>
        <translation>Account</translation>
    </message>
    <message>
        <source>Account Name</source>
        <translation>Account Name</translation>
    </message>
    <message>
        <source>Cutloss Status</source>
        <translation>Cutloss Status</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Time</translation>
    </message>
    <message>
        <source>Asset</source>
        <translation>Asset</translation>
    </message>
    <message>
        <source>Member Name</source>
        <translation>Member Name</translation>
    </message>
</context>
<context>
    <name>TRv7MonitorViews</name>
    <message>
        <source>Avg Price</source>
        <translation>Avg Price</translation>
    </message>
    <message>
        <source>Hedge Avg</source>
        <translation>Hedge Avg</translation>
    </message>
    <message>
        <source>Hedge</source>
        <translation>Hedge</translation>
    </message>
    <message>
        <source>Long</source>
        <translation>Long</translation>
    </message>
    <message>
        <source>Short</source>
        <translation>Short</translation>
    </message>
    <message>
        <source>Client</source>
        <translation>Client</translation>
    </message>
    <message>
        <source>Online Status</source>
        <translation>Online Status</translation>
    </message>
    <message>
        <source>Analysis</source>
        <translation>Analysis</translation>
    </message>
    <message>
        <source>Internet</source>
        <translation>Internet</translation>
    </message>
    <message>
        <source>Mobile</source>
        <translation>Mobile</translation>
    </message>
</context>
<context>
    <name>TAccountEdit</name>
    <message>
        <source>System Alert</source>
        <translation>System Alert</translation>
    </message>
</context>
</TS>
