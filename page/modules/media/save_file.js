// Saves bytes as a file: in the desktop application through the shell's save
// dialog, in a browser as a download. Answers the text for the status line
// ('' when there is nothing to say).
import { inDesktop, invokeWithBody } from '../shell.js';

export async function saveBytes(bytes, name, type) {
  if (inDesktop()) {
    try {
      return (await invokeWithBody('save_file', bytes, { 'x-file-name': name })) ? 'Αποθηκεύτηκε.' : '';
    } catch (error) {
      return error.message;
    }
  }
  const link = document.createElement('a');
  link.href = URL.createObjectURL(new Blob([bytes], { type }));
  link.download = name;
  link.click();
  setTimeout(() => URL.revokeObjectURL(link.href), 0);
  return '';
}
